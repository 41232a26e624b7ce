#pragma once

#include <map>
#include <mutex>
#include <string>

#include "audio/BassInstance.h"
#include "audio/MusicInterface.h"

// The music module's file name; it lies beside the program, and only there
// is it looked for: the working folder may be a data folder holding anything.
inline constexpr const char* kMusicModuleFileName = "bass.so";

// Music and voice clips on the music module. Several interfaces share the
// module; each frees its own songs when it goes, and the last one stops the
// module's output. Songs may be loaded on a loading thread while the main
// thread plays others.
class BassMusicInterface : public MusicInterface {
public:
    // Ends the program with a message when the module cannot be loaded. The
    // module's output does not follow the sound device's master level, so it
    // is handed in here and through SetMasterVolume.
    BassMusicInterface(const std::string& modulePath, double masterVolume);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadMusic(MusicId id, const std::string& fileName) override;
    void PlayMusic(MusicId id, int offset, bool noLoop) override;
    void StopMusic(MusicId id) override;
    void PauseMusic(MusicId id) override;
    void ResumeMusic(MusicId id) override;
    void StopAllMusic() override;
    void UnloadMusic(MusicId id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(MusicId id, int offset, double speed, bool noLoop) override;
    void FadeOut(MusicId id, bool stopWhenFaded, double speed) override;
    void FadeOutAll(bool stopWhenFaded, double speed) override;
    void SetSongVolume(MusicId id, double volume) override;
    void SetSongMaxVolume(MusicId id, double volume) override;
    bool IsPlaying(MusicId id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(MusicId id, double amplification) override;
    void Update() override;

    // The sound device's master level (0..1), passed on to the module.
    void SetMasterVolume(double volume) override;

private:
    struct MusicInfo {
        HMUSIC mHMusic = 0;
        HSTREAM mHStream = 0;
        double mVolume = 0.0;
        double mVolumeAdd = 0.0;
        double mVolumeCap = 1.0;
        bool mStopOnFade = false;

        DWORD Handle() const { return mHMusic != 0 ? mHMusic : mHStream; }
    };

    // Null when the id holds no song; the lock must be held.
    MusicInfo* FindSong(MusicId id);
    void ApplySongVolume(const MusicInfo& song);
    void StopSong(MusicInfo& song);
    void FreeSong(const MusicInfo& song);
    void PlayFromOrder(DWORD handle, int order, DWORD flags);
    void PlayStream(HSTREAM stream, int offset, bool noLoop);
    void FadeStep(MusicInfo& song);

    BASS_INSTANCE* mBass;
    std::mutex mLock;
    std::map<MusicId, MusicInfo> mMusicMap;
    int mMusicVolumePercent = 100;
    int mStreamGlobalPercent = 40;
    DWORD mMusicLoadFlags;
};
