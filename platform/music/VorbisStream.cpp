#include "platform/music/VorbisStream.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace music {

// The file's bytes with a read cursor, and the decoder reading them.
struct VorbisDecoder {
    std::vector<std::uint8_t> file;
    std::size_t cursor = 0;
    OggVorbis_File vorbis{};
    bool opened = false;

    ~VorbisDecoder()
    {
        if (opened)
            ov_clear(&vorbis);
    }
};

namespace {

size_t ReadBytes(void* destination, size_t size, size_t count, void* source)
{
    auto* decoder = static_cast<VorbisDecoder*>(source);
    if (size == 0)
        return 0;
    const size_t wanted = std::min(count, (decoder->file.size() - decoder->cursor) / size);
    std::memcpy(destination, decoder->file.data() + decoder->cursor, wanted * size);
    decoder->cursor += wanted * size;
    return wanted;
}

int SeekBytes(void* source, ogg_int64_t offset, int origin)
{
    auto* decoder = static_cast<VorbisDecoder*>(source);
    const auto size = ogg_int64_t(decoder->file.size());
    ogg_int64_t base = 0;
    if (origin == SEEK_CUR)
        base = ogg_int64_t(decoder->cursor);
    else if (origin == SEEK_END)
        base = size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size)
        return -1;
    decoder->cursor = size_t(target);
    return 0;
}

long TellBytes(void* source)
{
    return long(static_cast<VorbisDecoder*>(source)->cursor);
}

constexpr ov_callbacks kMemoryCallbacks{ReadBytes, SeekBytes, nullptr, TellBytes};

} // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<std::uint8_t> file)
{
    auto decoder = std::make_unique<VorbisDecoder>();
    decoder->file = std::move(file);
    if (ov_open_callbacks(decoder.get(), &decoder->vorbis, nullptr, 0, kMemoryCallbacks) != 0)
        return nullptr;
    decoder->opened = true;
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
        const long got = ov_read(&mDecoder->vorbis, out + done, int(std::min<std::size_t>(wanted - done, 1 << 20)), &link);
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        // A chained file whose later part changes layout would garble the
        // output: the stream ends where the layout changes.
        const vorbis_info* info = ov_info(&mDecoder->vorbis, link);
        if (!info || info->channels != mFormat.channels)
            break;
        done += std::size_t(got);
    }
    return done / frameBytes;
}

} // namespace music
