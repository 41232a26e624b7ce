#include "audio/OggReader.h"

#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <algorithm>
#include <limits>
#include <vector>

#include "audio/SoundFileInput.h"

namespace {

// Decoded bytes asked of the decoder at a time.
constexpr std::size_t kDecodeStep = 64 * 1024;

size_t ReadPak(void* buffer, size_t size, size_t count, void* file)
{
    return PakFRead(buffer, size, count, static_cast<PakFile*>(file));
}

int SeekPak(void* file, ogg_int64_t offset, int origin)
{
    if (!file)
        return -1;
    return PakFSeek(static_cast<PakFile*>(file), long(offset), origin);
}

int ClosePak(void* file)
{
    return PakFClose(static_cast<PakFile*>(file));
}

long TellPak(void* file)
{
    return PakFTell(static_cast<PakFile*>(file));
}

constexpr ov_callbacks kPakCallbacks{ReadPak, SeekPak, ClosePak, TellPak};

// The decoder of one file; clearing it closes the file.
struct VorbisFile {
    OggVorbis_File vorbis{};
    ~VorbisFile() { ov_clear(&vorbis); }
};

// The stream's length in bytes of 16-bit PCM; false when it is unknown or
// too large to hold.
bool DecodedSize(OggVorbis_File& vorbis, const platform::PcmFormat& format, std::size_t& size)
{
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames < 0 || std::uint64_t(frames) > std::numeric_limits<std::size_t>::max() / format.BlockAlign())
        return false;
    size = std::size_t(frames) * format.BlockAlign();
    return true;
}

// Decodes up to `size` bytes. The output grows with what is decoded, so a
// length claimed by a damaged file costs no memory it does not fill.
std::vector<std::uint8_t> Decode(OggVorbis_File& vorbis, std::size_t size)
{
    std::vector<std::uint8_t> pcm;
    while (pcm.size() < size) {
        const std::size_t done = pcm.size();
        const std::size_t wanted = std::min(size - done, kDecodeStep);
        pcm.resize(done + wanted);
        int link = 0;
        const long got = ov_read(&vorbis, reinterpret_cast<char*>(pcm.data() + done), int(wanted), &link);
        pcm.resize(done + std::size_t(std::max(got, 0L)));
        if (got <= 0)
            break;
    }
    return pcm;
}

} // namespace

std::unique_ptr<platform::SoundBuffer> ReadOggFile(const std::string& path)
{
    SoundFileInput file(path);
    if (!file.IsOpen())
        return nullptr;
    // From a successful opening on, the decoder owns the file and closes it.
    PakFile* handle = file.Release();
    VorbisFile decoder;
    if (ov_open_callbacks(handle, &decoder.vorbis, nullptr, 0, kPakCallbacks) != 0) {
        PakFClose(handle);
        return nullptr;
    }
    const vorbis_info* info = ov_info(&decoder.vorbis, -1);
    if (!info)
        return nullptr;
    const platform::PcmFormat format{info->channels, 16, int(info->rate)};
    std::size_t size = 0;
    if (!format.IsPlayable() || !DecodedSize(decoder.vorbis, format, size))
        return nullptr;
    const std::vector<std::uint8_t> pcm = Decode(decoder.vorbis, size);
    if (pcm.size() != size)
        return nullptr;
    std::unique_ptr<platform::SoundBuffer> sound = platform::SoundBuffer::Create(format, size);
    // A stream of no samples has nothing to copy, and no storage to copy from.
    std::copy(pcm.begin(), pcm.end(), sound->Bytes().begin());
    return sound;
}
