#pragma once

#include <memory>
#include <string>

#include "platform/SharedLibrary.h"
#include "platform/music/MusicModuleApi.h"

// The music module loaded at run time, with the entry points the music
// interfaces call. One instance serves every interface of the process.
class BASS_INSTANCE {
public:
    // Null when the module cannot be loaded or lacks an entry point it must
    // have; `failure` then holds the message the user is shown, naming the
    // path as given, in the system's form.
    static std::unique_ptr<BASS_INSTANCE> Load(const std::string& path, std::string& failure);
    virtual ~BASS_INSTANCE() = default;

    // A module of the second generation (it has "BASS_SetConfig"); the first
    // one knows no configuration and takes fewer arguments to Init and
    // MusicLoad.
    bool IsVersion2() const { return mSetConfig != nullptr; }
    BOOL Init(int device, DWORD frequency) const;
    HMUSIC MusicLoad(const void* block, DWORD length, DWORD flags) const;

    decltype(&::BASS_Free) mFree = nullptr;
    decltype(&::BASS_Stop) mStop = nullptr;
    decltype(&::BASS_Start) mStart = nullptr;
    decltype(&::BASS_SetConfig) mSetConfig = nullptr;
    decltype(&::BASS_SetGlobalVolumes) mSetGlobalVolumes = nullptr;
    decltype(&::BASS_SetVolume) mSetVolume = nullptr;
    decltype(&::BASS_ChannelStop) mChannelStop = nullptr;
    decltype(&::BASS_ChannelPlay) mChannelPlay = nullptr;
    decltype(&::BASS_ChannelPause) mChannelPause = nullptr;
    decltype(&::BASS_ChannelSetAttributes) mChannelSetAttributes = nullptr;
    decltype(&::BASS_ChannelSetPosition) mChannelSetPosition = nullptr;
    decltype(&::BASS_ChannelIsActive) mChannelIsActive = nullptr;
    decltype(&::BASS_ChannelSetFlags) mChannelSetFlags = nullptr;
    decltype(&::BASS_MusicFree) mMusicFree = nullptr;
    decltype(&::BASS_MusicSetAttribute) mMusicSetAttribute = nullptr;
    decltype(&::BASS_StreamCreateFile) mStreamCreateFile = nullptr;
    decltype(&::BASS_StreamFree) mStreamFree = nullptr;

private:
    explicit BASS_INSTANCE(std::unique_ptr<platform::SharedLibrary> library);
    // The first entry point the module must have and lacks, as the message
    // for the user; empty when it has them all.
    std::string FindMissingEntryPoint(const std::string& path) const;
    void ResolveEntryPoints();

    std::unique_ptr<platform::SharedLibrary> mLibrary;
    void* mInit = nullptr;
    void* mMusicLoad = nullptr;
};

// The shared instance, loaded from `path` by its first user. A module that
// cannot be loaded ends the program with a message (exit code 0).
BASS_INSTANCE* AcquireBassInstance(const std::string& path);
// The last user stops and frees the module's output and unloads it.
void ReleaseBassInstance();
