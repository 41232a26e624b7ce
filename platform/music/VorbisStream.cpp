/*
 * Decodes an Ogg Vorbis file held in memory through Tremor's callback interface. The decoder owns
 * the bytes and a cursor, and the read, seek and tell callbacks all work on that cursor. Open
 * takes the file and checks its layout. Read then pulls 16-bit PCM in whole frames and stops where
 * a chained file changes its channel count.
 */
#include "platform/music/VorbisStream.h"

#include "platform/music/MemoryFile.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>

namespace music {

// The file in memory, and the decoder reading it.
struct VorbisDecoder {
    MemoryFile file;
    OggVorbis_File vorbis{};
    // Set only after ov_open_callbacks succeeds, so the destructor never clears a decoder that was
    // never opened.
    bool opened = false;

    ~VorbisDecoder()
    {
        if (opened)
            ov_clear(&vorbis);
    }
};

namespace {

// Follows fread's rules and returns whole items. For example, with size 4, count 10 and 6 bytes
// left, one item (4 bytes) is read and 1 is returned. A size of 0 returns before the division.
size_t ReadBytes(void* destination, size_t size, size_t count, void* source)
{
    MemoryFile& file = static_cast<VorbisDecoder*>(source)->file;
    if (size == 0)
        return 0;
    const size_t wanted = std::min(count, file.Remaining() / size);
    return file.Read(destination, wanted * size) / size;
}

int SeekBytes(void* source, ogg_int64_t offset, int origin)
{
    // Maps the file's negative-on-failure result to the -1 or 0 that the library expects.
    return static_cast<VorbisDecoder*>(source)->file.Seek(offset, origin) < 0 ? -1 : 0;
}

long TellBytes(void* source)
{
    return long(static_cast<VorbisDecoder*>(source)->file.cursor);
}

// Giving seek and tell makes the stream seekable, which ov_pcm_seek and ov_pcm_total need. Close
// is null because the bytes belong to VorbisDecoder and are freed with it.
constexpr ov_callbacks kMemoryCallbacks{ReadBytes, SeekBytes, nullptr, TellBytes};

} // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<std::uint8_t> file)
{
    auto decoder = std::make_unique<VorbisDecoder>();
    // The decoder's address is the callbacks' data source. The heap object keeps that address when
    // the pointer moves into the stream.
    decoder->file.bytes = std::move(file);
    if (ov_open_callbacks(decoder.get(), &decoder->vorbis, nullptr, 0, kMemoryCallbacks) != 0)
        return nullptr;
    decoder->opened = true;
    // The bit depth is fixed at 16 because ov_read is asked for 16-bit PCM. IsPlayable decides
    // whether the channel count and rate are accepted.
    const vorbis_info* info = ov_info(&decoder->vorbis, -1);
    const platform::PcmFormat format{info ? info->channels : 0, 16, info ? int(info->rate) : 0};
    if (!format.IsPlayable())
        return nullptr;
    return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(decoder), format));
}

VorbisStream::VorbisStream(std::unique_ptr<VorbisDecoder> decoder, const platform::PcmFormat& format)
    : mDecoder(std::move(decoder)), mFormat(format)
{
}

VorbisStream::~VorbisStream() = default;

bool VorbisStream::SeekFrame(std::uint64_t frame)
{
    return ov_pcm_seek(&mDecoder->vorbis, ogg_int64_t(frame)) == 0;
}

std::uint64_t VorbisStream::FramePosition() const
{
    // A negative error code from the library becomes position 0.
    return std::uint64_t(std::max<ogg_int64_t>(0, ov_pcm_tell(&mDecoder->vorbis)));
}

std::uint64_t VorbisStream::FrameCount() const
{
    return std::uint64_t(std::max<ogg_int64_t>(0, ov_pcm_total(&mDecoder->vorbis, -1)));
}

std::size_t VorbisStream::Read(std::int16_t* frames, std::size_t frameCount)
{
    const std::size_t frameBytes = std::size_t(mFormat.BlockAlign());
    auto* out = reinterpret_cast<char*>(frames);
    const std::size_t wanted = frameCount * frameBytes;
    std::size_t done = 0;
    while (done < wanted) {
        int link = 0;
        // Each request is capped at 1 MiB so the int cast cannot overflow on large reads. `link`
        // receives the chained section that was just decoded.
        const long got = ov_read(&mDecoder->vorbis, out + done, int(std::min<std::size_t>(wanted - done, 1 << 20)), &link);
        // A hole marks a gap in the data; decoding carries on with the next call.
        if (got == OV_HOLE)
            continue;
        // Zero means the end of the stream and a negative value means an error; either way the
        // frames decoded so far are kept.
        if (got <= 0)
            break;
        // A chained file whose later part changes layout would garble the
        // output: the stream ends where the layout changes.
        const vorbis_info* info = ov_info(&mDecoder->vorbis, link);
        if (!info || info->channels != mFormat.channels)
            break;
        done += std::size_t(got);
    }
    // A partial frame is dropped. For example, 10 bytes of stereo 16-bit (4 bytes per frame) gives
    // 2 frames.
    return done / frameBytes;
}

} // namespace music
