#include "platform/AudioStream.h"

namespace platform {

std::size_t AudioStream::Read(std::int16_t* frames, std::size_t frameCount)
{
    const std::size_t channels = Format().channels;
    std::size_t done = 0;
    bool rewoundWithoutData = false;
    while (done < frameCount) {
        const std::size_t got = ReadSome(frames + done * channels, frameCount - done);
        if (got > 0) {
            done += got;
            rewoundWithoutData = false;
            continue;
        }
        // An empty or undecodable stream must not spin forever while looping.
        if (!mLooping || rewoundWithoutData || !SeekFrame(0))
            break;
        rewoundWithoutData = true;
    }
    return done;
}

} // namespace platform
