#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// What pulls the sound to be heard: a sound card's stream, or a thread that
// keeps a card's pace and throws the sound away. Open, it calls the pull on a
// thread of its own for each block of 44,100 Hz 16-bit stereo frames; closed,
// nothing of it runs.
class AudioOutput {
public:
    using Pull = std::function<void(std::int16_t* frames, std::size_t frameCount)>;

    virtual ~AudioOutput() = default;

    // False when the output cannot be had (the card has gone).
    virtual bool Open(const Pull& pull) = 0;
    // Returns once the last pull has ended; no pull starts after it.
    virtual void Close() = 0;
};

} // namespace platform
