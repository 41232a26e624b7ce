// Reads each input as a music stream of the MP3 reader: opened, decoded to
// the end, then decoded again from a seek into its middle.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/music/Mp3Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = music::Mp3Stream::Open(std::vector<std::uint8_t>(data, data + size));
    if (!stream)
        return 0;
    std::vector<std::int16_t> frames(4096 * 2);
    while (stream->Read(frames.data(), 4096) > 0) {
    }
    if (stream->SeekFrame(stream->FrameCount() / 2))
        stream->Read(frames.data(), 4096);
    return 0;
}
