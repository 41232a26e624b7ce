/*
 * Implements the music entry points over one mixer: Init sets up either a real output device or a
 * silent mixer, channels are decoded from memory or files into a ChannelTable, and each entry
 * point records its outcome in a per-thread error code that LastError reads. Calls that touch
 * shared state take mMutex, while the private helpers FindChannel, GlobalGain and ApplyGains
 * expect it already held. Music and stream global volumes are kept on a 0..10000 scale and
 * multiplied into each channel's own percent volume, and the master volume percent is mapped onto
 * the mixer's master level.
 */
#include "platform/music/MusicLibrary.h"

#include "platform/music/Mp3Stream.h"
#include "platform/music/TrackerStream.h"
#include "platform/music/VorbisStream.h"
#include "platform/music/WavStream.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace music {

namespace {

// Per thread, so a failure on one thread never changes what LastError answers on another.
thread_local int tLastError = BASS_OK;

// Top of the global volume scale: 10000 is gain 1.0.
constexpr DWORD kFullGlobalVolume = 10000;

// Answers false so callers can write return Fail(...); where a handle is returned, false converts
// to handle 0.
bool Fail(int error)
{
    tLastError = error;
    return false;
}

bool Succeed()
{
    tLastError = BASS_OK;
    return true;
}

// The bytes a load call names, copied: the caller's block or file may go
// away while the song plays. A block of unknown size is refused rather than
// read past its end.
int ReadSource(bool memory, const void* file, QWORD offset, QWORD length, std::vector<std::uint8_t>& bytes)
{
    // A null block or file name is refused before anything is read.
    if (!file)
        return BASS_ERROR_ILLPARAM;
    if (memory) {
        // A memory block has no size of its own, so its length must be given.
        if (length == 0)
            return BASS_ERROR_ILLPARAM;
        const auto* begin = static_cast<const std::uint8_t*>(file) + offset;
        bytes.assign(begin, begin + length);
        return BASS_OK;
    }
    const std::filesystem::path path(static_cast<const char*>(file));
    std::error_code error;
    // With an error_code, file_size does not throw; a missing or unreadable file shows up in error
    // instead.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream stream(path, std::ios::binary);
    // Both the size query and the open must succeed, otherwise BASS_ERROR_FILEOPEN.
    if (error || !stream)
        return BASS_ERROR_FILEOPEN;
    // An offset exactly at the end passes and yields an empty buffer.
    if (offset > size)
        return BASS_ERROR_ILLPARAM;
    const QWORD available = size - offset;
    // Length 0 means up to the end, and a longer length is cut to what is there: size 1000, offset
    // 200 reads 800 bytes for length 0 and also for length 5000.
    bytes.resize(length == 0 ? available : std::min(length, available));
    stream.seekg(std::streamoff(offset));
    // A read that comes up short is reported as an open failure.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return BASS_ERROR_FILEOPEN;
    return BASS_OK;
}

std::unique_ptr<platform::AudioStream> OpenStream(std::vector<std::uint8_t> bytes)
{
    // Tried in order: the Ogg capture pattern, then an MP3 tag or frame sync, and everything else
    // is offered to the WAV reader, which may still refuse it.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return VorbisStream::Open(std::move(bytes));
    if (Mp3Stream::LooksLikeMp3(bytes))
        return Mp3Stream::Open(std::move(bytes));
    return WavStream::Open(std::move(bytes));
}

} // namespace

int MusicLibrary::LastError()
{
    return tLastError;
}

bool MusicLibrary::NotAvailable()
{
    return Fail(BASS_ERROR_NOTAVAIL);
}

bool MusicLibrary::Init(int device)
{
    std::lock_guard lock(mMutex);
    // A second Init without Free fails and leaves the current mixer as it is.
    if (mMixer)
        return Fail(BASS_ERROR_ALREADY);
    if (device == BASS_DEVICE_NOSOUND) {
        // NOSOUND gets a mixer owned here with no device behind it; mMixer points at whichever
        // mixer is active, so the rest of the code needs no second case.
        mSilentMixer = std::make_unique<platform::AudioMixer>();
        mMixer = mSilentMixer.get();
    } else {
        mDevice = std::make_unique<platform::AudioDevice>(platform::kMusicFramesPerPull);
        mMixer = &mDevice->Mixer();
    }
    // SetVolume needs a mixer, but mVolumePercent survives Free, so a later Init applies the last
    // volume set.
    mMixer->SetMasterLevel(std::uint16_t(mVolumePercent * platform::AudioMixer::kFullMasterLevel / kMaxPercent));
    return Succeed();
}

bool MusicLibrary::Free()
{
    std::lock_guard lock(mMutex);
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    // Channels, whose voices came from this mixer, are cleared before the mixer and device are
    // destroyed.
    mChannels.Clear();
    mMixer = nullptr;
    mDevice.reset();
    mSilentMixer.reset();
    return Succeed();
}

bool MusicLibrary::Start()
{
    std::lock_guard lock(mMutex);
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    // Pausing applies only to a real device; with the silent mixer Start and Stop succeed and
    // change nothing.
    if (mDevice)
        mDevice->SetPaused(false);
    return Succeed();
}

bool MusicLibrary::Stop()
{
    std::lock_guard lock(mMutex);
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    if (mDevice)
        mDevice->SetPaused(true);
    return Succeed();
}

platform::AudioMixer* MusicLibrary::Mixer()
{
    std::lock_guard lock(mMutex);
    return mMixer;
}

bool MusicLibrary::Info(BASS_INFO* info)
{
    std::lock_guard lock(mMutex);
    if (!info)
        return Fail(BASS_ERROR_ILLPARAM);
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    *info = {DWORD(platform::AudioMixer::kSampleRate), 2};
    return Succeed();
}

bool MusicLibrary::SetConfig(DWORD option, DWORD value)
{
    std::lock_guard lock(mMutex);
    switch (option) {
    case BASS_CONFIG_BUFFER:
        // Streams decode as the output pulls them, so there is no playback
        // buffer to size; the value is kept for GetConfig.
        mBufferMilliseconds = value;
        return Succeed();
    case BASS_CONFIG_GVOL_MUSIC:
    case BASS_CONFIG_GVOL_STREAM:
        // Values above the top of the scale are refused and the stored volume stays.
        if (value > kFullGlobalVolume)
            return Fail(BASS_ERROR_ILLPARAM);
        (option == BASS_CONFIG_GVOL_MUSIC ? mMusicGlobal : mStreamGlobal) = value;
        // Every loaded channel is given the new gain at once, not only channels loaded later.
        ApplyGains();
        return Succeed();
    default:
        return Fail(BASS_ERROR_ILLPARAM);
    }
}

DWORD MusicLibrary::GetConfig(DWORD option)
{
    std::lock_guard lock(mMutex);
    // The known options answer even before Init; an unknown one answers DWORD(-1) with the error
    // set.
    switch (option) {
    case BASS_CONFIG_BUFFER:
        Succeed();
        return mBufferMilliseconds;
    case BASS_CONFIG_GVOL_MUSIC:
        Succeed();
        return mMusicGlobal;
    case BASS_CONFIG_GVOL_STREAM:
        Succeed();
        return mStreamGlobal;
    default:
        Fail(BASS_ERROR_ILLPARAM);
        return DWORD(-1);
    }
}

bool MusicLibrary::SetVolume(DWORD percent)
{
    std::lock_guard lock(mMutex);
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    // percent is unsigned, so only the upper bound needs checking.
    if (percent > kMaxPercent)
        return Fail(BASS_ERROR_ILLPARAM);
    mVolumePercent = percent;
    // 50 percent gives half of kFullMasterLevel, rounded down by the integer division.
    mMixer->SetMasterLevel(std::uint16_t(percent * platform::AudioMixer::kFullMasterLevel / kMaxPercent));
    return Succeed();
}

DWORD MusicLibrary::Volume()
{
    std::lock_guard lock(mMutex);
    if (!mMixer) {
        Fail(BASS_ERROR_INIT);
        return DWORD(-1);
    }
    Succeed();
    return mVolumePercent;
}

bool MusicLibrary::SetGlobalVolumes(int music, int sample, int stream)
{
    // -1 leaves a volume as it is; 0..100 maps onto the 0..10000 scale, so 40 becomes 4000.
    const auto valid = [](int percent) { return percent >= -1 && percent <= kMaxPercent; };
    if (!valid(music) || !valid(sample) || !valid(stream))
        return Fail(BASS_ERROR_ILLPARAM);
    // The range checks read only the arguments, so they run before the lock is taken.
    std::lock_guard lock(mMutex);
    if (music >= 0)
        mMusicGlobal = DWORD(music) * kFullGlobalVolume / kMaxPercent;
    if (stream >= 0)
        mStreamGlobal = DWORD(stream) * kFullGlobalVolume / kMaxPercent;
    ApplyGains();
    return Succeed();
}

HMUSIC MusicLibrary::LoadMusic(bool memory, const void* file, QWORD offset, QWORD length, DWORD flags)
{
    std::vector<std::uint8_t> bytes;
    // Reading and decoding run without the lock; only AddChannel takes it, so a slow load does not
    // hold up calls on other channels.
    if (const int error = ReadSource(memory, file, offset, length, bytes); error != BASS_OK)
        return Fail(error);
    std::unique_ptr<TrackerStream> tracker = TrackerStream::Open(bytes);
    // Music accepts only what TrackerStream can open; anything else is a format error.
    if (!tracker)
        return Fail(BASS_ERROR_FORMAT);
    return AddChannel(ChannelKind::Music, std::move(tracker), flags);
}

HSTREAM MusicLibrary::CreateStream(bool memory, const void* file, QWORD offset, QWORD length, DWORD flags)
{
    std::vector<std::uint8_t> bytes;
    if (const int error = ReadSource(memory, file, offset, length, bytes); error != BASS_OK)
        return Fail(error);
    std::unique_ptr<platform::AudioStream> stream = OpenStream(std::move(bytes));
    if (!stream)
        return Fail(BASS_ERROR_FORMAT);
    return AddChannel(ChannelKind::Stream, std::move(stream), flags);
}

DWORD MusicLibrary::AddChannel(ChannelKind kind, std::unique_ptr<platform::AudioStream> stream, DWORD flags)
{
    std::lock_guard lock(mMutex);
    // The mixer is first needed here, after decoding, so a load before Init reads and decodes the
    // file and then fails with BASS_ERROR_INIT.
    if (!mMixer)
        return Fail(BASS_ERROR_INIT);
    auto channel = std::make_unique<MusicChannel>(kind, mMixer->CreateStreamVoice(std::move(stream)), flags);
    // A new channel starts under its kind's current global volume.
    channel->ApplyGain(GlobalGain(kind));
    const DWORD handle = mChannels.Add(std::move(channel));
    // A full table answers 0; the channel, handed over by value, is destroyed along with its
    // voice.
    if (handle == 0)
        return Fail(BASS_ERROR_MEM);
    Succeed();
    return handle;
}

bool MusicLibrary::FreeMusic(HMUSIC handle)
{
    return FreeChannel(handle, ChannelKind::Music);
}

bool MusicLibrary::FreeStream(HSTREAM handle)
{
    return FreeChannel(handle, ChannelKind::Stream);
}

bool MusicLibrary::FreeChannel(DWORD handle, ChannelKind kind)
{
    std::lock_guard lock(mMutex);
    // A handle of the other kind fails with BASS_ERROR_HANDLE, so FreeMusic cannot free a stream
    // or FreeStream a music channel.
    if (!FindChannel(handle, kind))
        return false;
    mChannels.Remove(handle);
    return Succeed();
}

MusicChannel* MusicLibrary::FindChannel(DWORD handle)
{
    MusicChannel* channel = mChannels.Find(handle);
    // Sets the error on a miss but leaves success for the caller to record.
    if (!channel)
        Fail(BASS_ERROR_HANDLE);
    return channel;
}

MusicChannel* MusicLibrary::FindChannel(DWORD handle, ChannelKind kind)
{
    MusicChannel* channel = FindChannel(handle);
    // Music and stream handles come from the same table, so the kind must be checked separately.
    if (channel && channel->Kind() != kind) {
        Fail(BASS_ERROR_HANDLE);
        return nullptr;
    }
    return channel;
}

double MusicLibrary::GlobalGain(ChannelKind kind) const
{
    // mMusicGlobal at 2500 gives gain 0.25.
    return double(kind == ChannelKind::Music ? mMusicGlobal : mStreamGlobal) / kFullGlobalVolume;
}

void MusicLibrary::ApplyGains()
{
    // Runs with mMutex held by the caller, as SetConfig and SetGlobalVolumes do.
    mChannels.ForEach([this](MusicChannel& channel) { channel.ApplyGain(GlobalGain(channel.Kind())); });
}

bool MusicLibrary::Play(DWORD handle, bool restart)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->Play(restart);
    return Succeed();
}

bool MusicLibrary::StopChannel(DWORD handle)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    channel->Stop();
    return Succeed();
}

bool MusicLibrary::Pause(DWORD handle)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // A channel that is not playing cannot be paused and reports BASS_ERROR_ALREADY.
    return channel->Pause() ? Succeed() : Fail(BASS_ERROR_ALREADY);
}

DWORD MusicLibrary::IsActive(DWORD handle)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    // An unknown handle reads as stopped, with the handle error set.
    if (!channel)
        return BASS_ACTIVE_STOPPED;
    Succeed();
    return channel->State();
}

bool MusicLibrary::SetAttributes(DWORD handle, int frequency, int volume, int pan)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // All three values are checked before any is applied, so an out-of-range one changes nothing.
    return channel->SetAttributes(frequency, volume, pan) ? Succeed() : Fail(BASS_ERROR_ILLPARAM);
}

bool MusicLibrary::GetAttributes(DWORD handle, DWORD* frequency, DWORD* volume, int* pan)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // Each output pointer is optional; null ones are skipped.
    if (frequency)
        *frequency = channel->Frequency();
    if (volume)
        *volume = channel->VolumePercent();
    if (pan)
        *pan = channel->Pan();
    return Succeed();
}

bool MusicLibrary::SetPosition(DWORD handle, QWORD position)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // A position past the end, or an order position the tracker rejects, gives
    // BASS_ERROR_POSITION.
    return channel->SetPosition(position) ? Succeed() : Fail(BASS_ERROR_POSITION);
}

QWORD MusicLibrary::Position(DWORD handle)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    // QWORD(-1) marks failure for both Position and Length.
    if (!channel)
        return QWORD(-1);
    Succeed();
    return channel->Position();
}

QWORD MusicLibrary::Length(DWORD handle)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return QWORD(-1);
    Succeed();
    return channel->Length();
}

bool MusicLibrary::SetFlags(DWORD handle, DWORD flags)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle);
    if (!channel)
        return false;
    // The new loop flag takes effect at the next Play, where it is read.
    channel->SetFlags(flags);
    return Succeed();
}

bool MusicLibrary::Exists(DWORD handle)
{
    std::lock_guard lock(mMutex);
    // On a miss the handle error set by FindChannel is left in place.
    return FindChannel(handle) ? Succeed() : false;
}

bool MusicLibrary::SetMusicAttribute(HMUSIC handle, DWORD attribute, DWORD value)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle, ChannelKind::Music);
    if (!channel)
        return false;
    // Only amplification can be set; any other attribute fails as a wrong type.
    if (attribute != BASS_MUSIC_ATTRIB_AMPLIFY)
        return Fail(BASS_ERROR_ILLTYPE);
    const bool set = channel->WithTracker([value](TrackerStream& tracker) {
        // Values above 100 fail here without reaching the tracker.
        return value <= DWORD(kMaxPercent) && tracker.SetAmplification(int(value));
    });
    return set ? Succeed() : Fail(BASS_ERROR_ILLPARAM);
}

DWORD MusicLibrary::MusicAttribute(HMUSIC handle, DWORD attribute)
{
    // Depends only on the argument, so it is checked before ReadTracker takes the lock.
    if (attribute != BASS_MUSIC_ATTRIB_AMPLIFY) {
        Fail(BASS_ERROR_ILLTYPE);
        return DWORD(-1);
    }
    return ReadTracker(handle, [](TrackerStream& tracker) { return DWORD(tracker.Amplification()); });
}

DWORD MusicLibrary::OrderCount(HMUSIC handle)
{
    return ReadTracker(handle, [](TrackerStream& tracker) { return DWORD(tracker.OrderCount()); });
}

DWORD MusicLibrary::OrderPosition(HMUSIC handle)
{
    return ReadTracker(handle, [](TrackerStream& tracker) { return DWORD(tracker.CurrentOrder()); });
}

DWORD MusicLibrary::ReadTracker(HMUSIC handle, const std::function<DWORD(TrackerStream&)>& read)
{
    std::lock_guard lock(mMutex);
    MusicChannel* channel = FindChannel(handle, ChannelKind::Music);
    // DWORD(-1) for a missing handle or one of a stream.
    if (!channel)
        return DWORD(-1);
    DWORD value = 0;
    // Value starts at 0 and takes the reader's answer only when the channel's stream is a tracker.
    channel->WithTracker([&](TrackerStream& tracker) {
        value = read(tracker);
        return true;
    });
    Succeed();
    return value;
}

} // namespace music
