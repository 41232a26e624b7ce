#pragma once

#include "platform/AudioDevice.h"
#include "platform/music/ChannelTable.h"
#include "platform/music/MusicModuleApi.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace music {

// The state behind the module's entry points: the output, the global volumes
// and the loaded channels. Every call may come from any thread. Failures
// return the entry point's failure value and set the calling thread's error
// code (LastError).
class MusicLibrary {
public:
    static int LastError();
    // For entry points of services the module does not offer: false with
    // BASS_ERROR_NOTAVAIL.
    static bool NotAvailable();

    bool Init(int device);
    bool Free();
    bool Start();
    bool Stop();
    // The mixer the channels play on; null before Init. With device 0 it is
    // heard only by rendering it.
    platform::AudioMixer* Mixer();
    bool Info(BASS_INFO* info);

    bool SetConfig(DWORD option, DWORD value);
    DWORD GetConfig(DWORD option);
    bool SetVolume(DWORD percent);
    DWORD Volume();
    bool SetGlobalVolumes(int music, int sample, int stream);

    HMUSIC LoadMusic(bool memory, const void* file, QWORD offset, QWORD length, DWORD flags);
    HSTREAM CreateStream(bool memory, const void* file, QWORD offset, QWORD length, DWORD flags);
    bool FreeMusic(HMUSIC handle);
    bool FreeStream(HSTREAM handle);

    bool Play(DWORD handle, bool restart);
    bool StopChannel(DWORD handle);
    bool Pause(DWORD handle);
    DWORD IsActive(DWORD handle);
    bool SetAttributes(DWORD handle, int frequency, int volume, int pan);
    bool GetAttributes(DWORD handle, DWORD* frequency, DWORD* volume, int* pan);
    bool SetPosition(DWORD handle, QWORD position);
    QWORD Position(DWORD handle);
    QWORD Length(DWORD handle);
    bool SetFlags(DWORD handle, DWORD flags);
    bool Exists(DWORD handle);

    bool SetMusicAttribute(HMUSIC handle, DWORD attribute, DWORD value);
    DWORD MusicAttribute(HMUSIC handle, DWORD attribute);
    DWORD OrderCount(HMUSIC handle);
    DWORD OrderPosition(HMUSIC handle);

private:
    DWORD AddChannel(ChannelKind kind, std::unique_ptr<platform::AudioStream> stream, DWORD flags);
    // The channel of a live handle (of the wanted kind, when one is given),
    // else null with the error set.
    MusicChannel* FindChannel(DWORD handle);
    MusicChannel* FindChannel(DWORD handle, ChannelKind kind);
    double GlobalGain(ChannelKind kind) const;
    void ApplyGains();
    bool FreeChannel(DWORD handle, ChannelKind kind);
    // A value of a music channel's tracker, (DWORD)-1 for a bad handle.
    DWORD ReadTracker(HMUSIC handle, const std::function<DWORD(TrackerStream&)>& read);

    std::mutex mMutex;
    std::unique_ptr<platform::AudioDevice> mDevice;
    std::unique_ptr<platform::AudioMixer> mSilentMixer;
    platform::AudioMixer* mMixer = nullptr;
    ChannelTable mChannels;
    DWORD mBufferMilliseconds = 500;
    DWORD mMusicGlobal = 10000;
    DWORD mStreamGlobal = 10000;
    DWORD mVolumePercent = 100;
};

} // namespace music
