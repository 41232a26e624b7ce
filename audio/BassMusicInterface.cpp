/*
 * Plays tracker music and streamed audio through the shared music module, keeping each loaded
 * song's handle and fade state in a map keyed by id. Every public call takes mLock, so loads on
 * one thread and play or fade calls on another can interleave; LoadMusic reads and hands the file
 * to the module before locking. FadeIn and FadeOut only set a per-song step, and each Update call
 * moves the volume one step, clamps it to zero or the song's cap, and may stop the channel.
 * Channel volume is always the interface percent times the song's own volume.
 */
#include "audio/BassMusicInterface.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "app/StringUtils.h"
#include "audio/OggPages.h"
#include "audio/SoundFileInput.h"
#include "resources/ContentProblems.h"

namespace {

constexpr DWORD kOutputFrequency = 44100;
constexpr int kVersion2Device = 1;
constexpr int kVersion1DefaultDevice = -1;
constexpr DWORD kPlaybackBufferMs = 2000;
constexpr DWORD kGlobalMusicVolume = 4000;
constexpr DWORD kVersion2LoadFlags = BASS_MUSIC_RAMP | BASS_SAMPLE_LOOP;
constexpr DWORD kVersion1LoadFlags = BASS_SAMPLE_LOOP;

// Lower case, empty when the name has no ".".
std::string Extension(const std::string& fileName)
{
    // The text after the last dot, lowered: "Theme.OGG" gives "ogg"; a name without a dot gives an
    // empty extension and so loads as tracker music.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : StringToLower(fileName.substr(dot + 1));
}

bool IsStreamFile(const std::string& fileName)
{
    const std::string extension = Extension(fileName);
    // Every other extension goes to the module's tracker loader.
    return extension == "wav" || extension == "ogg" || extension == "mp3";
}

// A song cut short plays as far as it goes and loops from there, so nothing
// but the log tells of it.
void ReportIfCutShort(const std::string& fileName, const std::vector<std::uint8_t>& file)
{
    if (Extension(fileName) == "ogg" && IsCutShortOgg(file))
        ContentProblems().Report(StrFormat("The file %s is cut short: it plays only as far as it goes", fileName.c_str()));
}

// The module takes the length of tracker music in 32 bits.
constexpr long kLargestSongFile = long(std::numeric_limits<DWORD>::max());

// The whole file, read through the pack layer; empty when it cannot be read,
// when its size is unknown or too large, or when the memory is not there.
std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName)
{
    SoundFileInput file(fileName);
    // Zero or negative sizes and sizes past 32 bits are refused before anything is allocated.
    if (!file.IsOpen() || file.Size() <= 0 || file.Size() > kLargestSongFile)
        return {};
    std::vector<std::uint8_t> bytes;
    try {
        // A failed allocation becomes an empty result, which LoadMusic treats as a failed load.
        bytes.resize(std::size_t(file.Size()));
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!file.Read(bytes.data(), bytes.size()))
        return {};
    return bytes;
}

// The module's position of an order's first row: the order in the low 16
// bits under the order bit, widened with its sign.
QWORD OrderPosition(int order)
{
    // The order is cut to 16 bits before the flag is added; the 32-bit value is then read as
    // signed, so when its top bit is set the widened value has its upper 32 bits set too.
    const std::uint32_t position = BASS_MUSIC_ORDER_POSITION | std::uint16_t(order);
    return QWORD(std::int64_t(std::int32_t(position)));
}

DWORD LoopFlag(bool noLoop)
{
    return noLoop ? DWORD(0) : DWORD(BASS_SAMPLE_LOOP);
}

} // namespace

BassMusicInterface::BassMusicInterface(const std::string& modulePath, double masterVolume)
    : mBass(AcquireBassInstance(modulePath))
{
    // Version two opens device 1 and sets the playback buffer; version one opens its default
    // device.
    if (mBass->IsVersion2()) {
        mBass->Init(kVersion2Device, kOutputFrequency);
        mBass->mSetConfig(BASS_CONFIG_BUFFER, kPlaybackBufferMs);
    } else {
        mBass->Init(kVersion1DefaultDevice, kOutputFrequency);
    }
    // The master level is applied before the output starts.
    SetMasterVolume(masterVolume);
    mBass->mStart();
    // Chosen once here, before any LoadMusic can use it.
    mMusicLoadFlags = mBass->IsVersion2() ? kVersion2LoadFlags : kVersion1LoadFlags;
    if (mBass->IsVersion2()) {
        mBass->mSetConfig(BASS_CONFIG_GVOL_MUSIC, kGlobalMusicVolume);
        // mStreamGlobalPercent starts at 40, so version two gets 4000 for streams, the same figure
        // as tracker music; version one, when it has the call, gets 40 for all three.
        mBass->mSetConfig(BASS_CONFIG_GVOL_STREAM, DWORD(mStreamGlobalPercent * 100));
    } else if (mBass->mSetGlobalVolumes) {
        mBass->mSetGlobalVolumes(mStreamGlobalPercent, mStreamGlobalPercent, mStreamGlobalPercent);
    }
}

BassMusicInterface::~BassMusicInterface()
{
    // The module is shared: only this interface's songs go with it, and the
    // last interface stops the output.
    UnloadAllMusic();
    ReleaseBassInstance();
}

void BassMusicInterface::SetMasterVolume(double volume)
{
    // Absent on modules that only have BASS_SetGlobalVolumes; the master level is then not passed
    // on.
    if (mBass->mSetVolume)
        mBass->mSetVolume(DWORD(volume * 100.0));
}

BassMusicInterface::MusicInfo* BassMusicInterface::FindSong(MusicId id)
{
    const auto song = mMusicMap.find(id);
    return song == mMusicMap.end() ? nullptr : &song->second;
}

void BassMusicInterface::ApplySongVolume(const MusicInfo& song)
{
    // The interface percent times the song's volume, truncated: 80 and 0.5 give 40. Frequency and
    // pan are kept.
    mBass->mChannelSetAttributes(song.Handle(), BASS_KEEP_FREQUENCY, int(mMusicVolumePercent * song.mVolume),
                                 BASS_KEEP_PAN);
}

void BassMusicInterface::StopSong(MusicInfo& song)
{
    // Zeroing the volume makes a later FadeIn rise from silence.
    song.mVolume = 0.0;
    mBass->mChannelStop(song.Handle());
}

void BassMusicInterface::FreeSong(const MusicInfo& song)
{
    // A song holds one of the two handles; a nonzero stream handle decides which free call
    // applies.
    if (song.mHStream != 0)
        mBass->mStreamFree(song.mHStream);
    else
        mBass->mMusicFree(song.mHMusic);
}

bool BassMusicInterface::LoadMusic(MusicId id, const std::string& fileName)
{
    const std::vector<std::uint8_t> file = ReadWholeFile(fileName);
    if (file.empty())
        return false;
    // The module copies what it is given, so the file's bytes go with this
    // call and the song's memory with its handle.
    MusicInfo song;
    if (IsStreamFile(fileName))
        song.mHStream = mBass->mStreamCreateFile(1, file.data(), 0, file.size(), 0);
    else
        song.mHMusic = mBass->MusicLoad(file.data(), DWORD(file.size()), mMusicLoadFlags);
    // A zero handle means the module refused the file; nothing is stored.
    if (song.Handle() == 0)
        return false;
    ReportIfCutShort(fileName, file);
    // Only the map insert is under the lock, so reading and the module's decoding do not hold up
    // other calls.
    std::lock_guard lock(mLock);
    // A second song under a loaded id is dropped; the first one stays.
    if (!mMusicMap.emplace(id, song).second)
        FreeSong(song);
    // True even when the id was already loaded and the new song was freed.
    return true;
}

void BassMusicInterface::PlayFromOrder(DWORD handle, int order, DWORD flags)
{
    // Stopped first so the seek and flag change apply to a silent channel; the final play does not
    // restart, so the new position holds.
    mBass->mChannelStop(handle);
    mBass->mChannelSetPosition(handle, OrderPosition(order));
    mBass->mChannelSetFlags(handle, flags);
    mBass->mChannelPlay(handle, 0);
}

void BassMusicInterface::PlayStream(HSTREAM stream, int offset, bool noLoop)
{
    mBass->mChannelSetFlags(stream, LoopFlag(noLoop));
    // -1 continues from where the stream was; any other offset restarts it, and a positive one
    // then seeks: 0 plays from the start, 5000 from position 5000.
    mBass->mChannelPlay(stream, offset != -1);
    if (offset > 0)
        mBass->mChannelSetPosition(stream, QWORD(offset));
}

void BassMusicInterface::PlayMusic(MusicId id, int offset, bool noLoop)
{
    std::lock_guard lock(mLock);
    MusicInfo* song = FindSong(id);
    if (!song)
        return;
    // Plays at the song's cap with no fade under way; a song played once is marked to stop when a
    // later fade reaches zero.
    song->mVolume = song->mVolumeCap;
    song->mVolumeAdd = 0.0;
    song->mStopOnFade = noLoop;
    ApplySongVolume(*song);
    mBass->mChannelStop(song->Handle());
    if (song->mHMusic == 0) {
        PlayStream(song->mHStream, offset, noLoop);
        return;
    }
    // Version two also resets position state and ramps; on version one only the loop flag is
    // passed.
    const DWORD versionFlags = mBass->IsVersion2() ? DWORD(BASS_MUSIC_POSRESET | BASS_MUSIC_RAMP) : 0;
    PlayFromOrder(song->mHMusic, offset, versionFlags | LoopFlag(noLoop));
}

void BassMusicInterface::FadeIn(MusicId id, int offset, double speed, bool noLoop)
{
    std::lock_guard lock(mLock);
    MusicInfo* song = FindSong(id);
    if (!song)
        return;
    // The volume stays: a stopped song rises from silence, one still sounding
    // from where it is.
    song->mStopOnFade = noLoop;
    song->mVolumeAdd = speed;
    // The channel is stopped before the volume is applied, and play begins again as chosen below.
    mBass->mChannelStop(song->Handle());
    ApplySongVolume(*song);
    if (song->mHMusic == 0) {
        PlayStream(song->mHStream, offset, noLoop);
    } else if (offset == -1) {
        // With no order given, the tracker song restarts with the flags it already has, so noLoop
        // does not change its looping.
        mBass->mChannelPlay(song->mHMusic, 1);
    } else {
        // Unlike PlayMusic, no position-reset flag is added.
        const DWORD versionFlags = mBass->IsVersion2() ? DWORD(BASS_MUSIC_RAMP) : 0;
        PlayFromOrder(song->mHMusic, offset, versionFlags | LoopFlag(noLoop));
    }
}

void BassMusicInterface::StopMusic(MusicId id)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id))
        StopSong(*song);
}

void BassMusicInterface::PauseMusic(MusicId id)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id))
        mBass->mChannelPause(song->Handle());
}

void BassMusicInterface::ResumeMusic(MusicId id)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id))
        mBass->mChannelPlay(song->Handle(), 0);
}

void BassMusicInterface::StopAllMusic()
{
    std::lock_guard lock(mLock);
    for (auto& [id, song] : mMusicMap)
        StopSong(song);
}

void BassMusicInterface::UnloadMusic(MusicId id)
{
    // StopMusic takes and drops the lock itself, so the song is looked up again afterwards in case
    // it went meanwhile.
    StopMusic(id);
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id)) {
        FreeSong(*song);
        mMusicMap.erase(id);
    }
}

void BassMusicInterface::UnloadAllMusic()
{
    // Stopping and freeing take the lock separately; the free pass covers whatever the map holds
    // when it runs.
    StopAllMusic();
    std::lock_guard lock(mLock);
    for (const auto& [id, song] : mMusicMap)
        FreeSong(song);
    mMusicMap.clear();
}

void BassMusicInterface::PauseAllMusic()
{
    std::lock_guard lock(mLock);
    for (const auto& [id, song] : mMusicMap) {
        // Only playing songs are paused, and ResumeAllMusic restarts just paused ones, so stopped
        // songs stay silent.
        if (mBass->mChannelIsActive(song.Handle()) == BASS_ACTIVE_PLAYING)
            mBass->mChannelPause(song.Handle());
    }
}

void BassMusicInterface::ResumeAllMusic()
{
    std::lock_guard lock(mLock);
    for (const auto& [id, song] : mMusicMap) {
        if (mBass->mChannelIsActive(song.Handle()) == BASS_ACTIVE_PAUSED)
            mBass->mChannelPlay(song.Handle(), 0);
    }
}

void BassMusicInterface::FadeOut(MusicId id, bool stopWhenFaded, double speed)
{
    std::lock_guard lock(mLock);
    MusicInfo* song = FindSong(id);
    if (!song)
        return;
    // A song already at zero gets no downward step, so Update leaves it alone; its stop flag is
    // still set.
    if (song->mVolume != 0.0)
        song->mVolumeAdd = -speed;
    song->mStopOnFade = stopWhenFaded;
}

void BassMusicInterface::FadeOutAll(bool stopWhenFaded, double speed)
{
    std::lock_guard lock(mLock);
    for (auto& [id, song] : mMusicMap) {
        // Unlike FadeOut, silent songs get the step too: on the next Update they fall below zero
        // and, when stopWhenFaded, are stopped.
        song.mVolumeAdd = -speed;
        song.mStopOnFade = stopWhenFaded;
    }
}

void BassMusicInterface::SetSongVolume(MusicId id, double volume)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id)) {
        song->mVolume = volume;
        ApplySongVolume(*song);
    }
}

void BassMusicInterface::SetSongMaxVolume(MusicId id, double volume)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id)) {
        song->mVolumeCap = volume;
        // A lower cap pulls the current volume down with it; a higher cap leaves it where it is.
        song->mVolume = std::min(song->mVolume, volume);
        ApplySongVolume(*song);
    }
}

bool BassMusicInterface::IsPlaying(MusicId id)
{
    std::lock_guard lock(mLock);
    const MusicInfo* song = FindSong(id);
    // Paused or stopped songs and unknown ids all count as not playing.
    return song && mBass->mChannelIsActive(song->Handle()) == BASS_ACTIVE_PLAYING;
}

void BassMusicInterface::SetVolume(double volume)
{
    std::lock_guard lock(mLock);
    // Stored as a truncated integer percent (0.755 gives 75), then applied to every song.
    mMusicVolumePercent = int(volume * 100.0);
    for (const auto& [id, song] : mMusicMap)
        ApplySongVolume(song);
}

void BassMusicInterface::SetMusicAmplify(MusicId id, double amplification)
{
    std::lock_guard lock(mLock);
    if (MusicInfo* song = FindSong(id))
        mBass->mMusicSetAttribute(song->Handle(), BASS_MUSIC_ATTRIB_AMPLIFY, DWORD(amplification * 100.0));
}

void BassMusicInterface::FadeStep(MusicInfo& song)
{
    // Volume 0.95 with step 0.1 and cap 1.0 reaches 1.05, is held at 1.0 and the fade ends. Volume
    // 0.1 with step -0.1 lands on exactly 0, which is not below zero, so the next step goes to
    // -0.1, is clamped to 0, and only then stops the channel if mStopOnFade.
    song.mVolume += song.mVolumeAdd;
    if (song.mVolume > song.mVolumeCap) {
        song.mVolume = song.mVolumeCap;
        song.mVolumeAdd = 0.0;
    } else if (song.mVolume < 0.0) {
        song.mVolume = 0.0;
        song.mVolumeAdd = 0.0;
        if (song.mStopOnFade)
            mBass->mChannelStop(song.Handle());
    }
    ApplySongVolume(song);
}

void BassMusicInterface::Update()
{
    std::lock_guard lock(mLock);
    for (auto& [id, song] : mMusicMap) {
        // Songs with no fade under way are skipped, so their channel volume is not reapplied here.
        if (song.mVolumeAdd != 0.0)
            FadeStep(song);
    }
}
