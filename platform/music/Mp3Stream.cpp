#include "platform/music/Mp3Stream.h"

#include "platform/music/MemoryFile.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace music {

// The file in memory, and the decoder reading it.
struct Mp3Decoder {
    MemoryFile file;
    mpg123_handle* handle = nullptr;

    ~Mp3Decoder()
    {
        if (handle == nullptr)
            return;
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

namespace {

ssize_t ReadBytes(void* source, void* destination, size_t count)
{
    return ssize_t(static_cast<Mp3Decoder*>(source)->file.Read(destination, count));
}

off_t SeekBytes(void* source, off_t offset, int origin)
{
    return off_t(static_cast<Mp3Decoder*>(source)->file.Seek(offset, origin));
}

// Only 16-bit output, mono or stereo, at whatever rate the file has.
bool AskForSixteenBitOutput(mpg123_handle* handle)
{
    if (mpg123_format_none(handle) != MPG123_OK)
        return false;
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
    return true;
}

bool OpenDecoder(Mp3Decoder& decoder)
{
    decoder.handle = mpg123_new(nullptr, nullptr);
    if (decoder.handle == nullptr)
        return false;
    // Damaged files are refused or cut short here, never reported on stderr.
    return mpg123_param(decoder.handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) == MPG123_OK &&
           AskForSixteenBitOutput(decoder.handle) &&
           mpg123_replace_reader_handle(decoder.handle, ReadBytes, SeekBytes, nullptr) == MPG123_OK &&
           mpg123_open_handle(decoder.handle, &decoder) == MPG123_OK;
}

} // namespace

bool Mp3Stream::LooksLikeMp3(const std::vector<std::uint8_t>& file)
{
    if (file.size() >= 3 && std::memcmp(file.data(), "ID3", 3) == 0)
        return true;
    // Eleven set bits: the sync word of every MPEG audio frame header.
    return file.size() >= 2 && file[0] == 0xFF && (file[1] & 0xE0) == 0xE0;
}

std::unique_ptr<Mp3Stream> Mp3Stream::Open(std::vector<std::uint8_t> file)
{
    auto decoder = std::make_unique<Mp3Decoder>();
    decoder->file.bytes = std::move(file);
    if (!OpenDecoder(*decoder))
        return nullptr;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(decoder->handle, &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_SIGNED_16)
        return nullptr;
    const platform::PcmFormat format{channels, 16, int(rate)};
    // The whole file is scanned once, so the length is exact, not guessed
    // from the first frame's bit rate.
    if (!format.IsPlayable() || mpg123_scan(decoder->handle) != MPG123_OK)
        return nullptr;
    const off_t length = mpg123_length(decoder->handle);
    if (length <= 0)
        return nullptr;
    return std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(decoder), format, std::uint64_t(length)));
}

Mp3Stream::Mp3Stream(std::unique_ptr<Mp3Decoder> decoder, const platform::PcmFormat& format, std::uint64_t frameCount)
    : mDecoder(std::move(decoder)), mFormat(format), mFrameCount(frameCount)
{
}

Mp3Stream::~Mp3Stream() = default;

bool Mp3Stream::SeekFrame(std::uint64_t frame)
{
    if (frame > mFrameCount)
        return false;
    return mpg123_seek(mDecoder->handle, off_t(frame), SEEK_SET) == off_t(frame);
}

std::uint64_t Mp3Stream::FramePosition() const
{
    return std::uint64_t(std::max<off_t>(0, mpg123_tell(mDecoder->handle)));
}

std::size_t Mp3Stream::Read(std::int16_t* frames, std::size_t frameCount)
{
    const std::size_t frameBytes = std::size_t(mFormat.BlockAlign());
    auto* out = reinterpret_cast<unsigned char*>(frames);
    const std::size_t wanted = frameCount * frameBytes;
    std::size_t done = 0;
    while (done < wanted) {
        size_t got = 0;
        const int result = mpg123_read(mDecoder->handle, out + done, wanted - done, &got);
        done += got;
        if (result == MPG123_NEW_FORMAT) {
            // A file whose later part changes layout would garble the
            // output: the stream ends where the layout changes.
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mDecoder->handle, &rate, &channels, &encoding);
            if (channels != mFormat.channels || rate != mFormat.sampleRate)
                break;
            continue;
        }
        if (result != MPG123_OK || got == 0)
            break;
    }
    return done / frameBytes;
}

} // namespace music
