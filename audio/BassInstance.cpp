/*
 * Loads the music module at run time, checks that it exports every entry point the music
 * interfaces need, and keeps typed pointers to them in one shared BASS_INSTANCE.
 * AcquireBassInstance loads it on first use and counts users under a mutex. ReleaseBassInstance
 * stops and frees the module's output and destroys the instance when that count falls to zero. A
 * failed load ends the process after a message box. Init and MusicLoad choose between two call
 * signatures by whether the module has BASS_SetConfig.
 */
#include "audio/BassInstance.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "app/StringUtils.h"
#include "platform/LibraryFileCheck.h"
#include "platform/MessageBox.h"
#include "platform/NeverDestroyed.h"
#include "platform/Text8.h"

namespace {

using InitVersion1 = BOOL (*)(int device, DWORD frequency, DWORD flags, void* window);
using InitVersion2 = BOOL (*)(int device, DWORD frequency, DWORD flags, void* window, const void* classId);
using MusicLoadVersion1 = HMUSIC (*)(BOOL memory, const void* file, DWORD offset, DWORD length, DWORD flags);
using MusicLoadVersion2 = HMUSIC (*)(BOOL memory, const void* file, QWORD offset, DWORD length, DWORD flags,
                                     DWORD frequency);

// Either name satisfies the volume check; FindMissingEntryPoint fails only when both are absent.
constexpr const char* kVolumeEntryPoints[] = {"BASS_SetGlobalVolumes", "BASS_SetVolume"};

// Every entry point the module must have, in the order they are looked up;
// the volume pair, of which one will do, comes after "BASS_Start".
constexpr const char* kLeadingEntryPoints[] = {"BASS_Init", "BASS_Free", "BASS_Stop", "BASS_Start"};
constexpr const char* kTrailingEntryPoints[] = {
    "BASS_GetVolume", "BASS_GetInfo", "BASS_GetVersion", "BASS_ChannelStop", "BASS_ChannelPlay",
    "BASS_ChannelPause", "BASS_ChannelSetAttributes", "BASS_ChannelGetAttributes", "BASS_ChannelSetPosition",
    "BASS_ChannelGetPosition", "BASS_ChannelIsActive", "BASS_ChannelSetFlags", "BASS_ChannelSlideAttributes",
    "BASS_ChannelIsSliding", "BASS_ChannelGetLevel", "BASS_ChannelSetSync", "BASS_ChannelRemoveSync",
    "BASS_ChannelGetData", "BASS_FXSetParameters", "BASS_FXGetParameters", "BASS_ChannelSetFX",
    "BASS_ChannelRemoveFX", "BASS_MusicLoad", "BASS_MusicFree", "BASS_MusicGetAttribute",
    "BASS_MusicSetAttribute", "BASS_StreamCreateFile", "BASS_StreamFree", "BASS_MusicGetOrders",
    "BASS_MusicGetOrderPosition", "BASS_SampleLoad", "BASS_SampleFree", "BASS_SampleSetInfo",
    "BASS_SampleGetInfo", "BASS_SampleGetChannel", "BASS_SampleStop", "BASS_ErrorGetCode",
};

// Guards gBassInstance and gBassInstanceCount together; every acquire and release holds it.
std::mutex gBassInstanceLock;
// Never destroyed: its end would unload the module under a process's exit,
// while a sound may still play through it.
platform::NeverDestroyed<std::unique_ptr<BASS_INSTANCE>> gBassInstance;
// Users of the shared instance; the instance is destroyed when this drops back to zero.
int gBassInstanceCount = 0;

// The game cannot run without its music module: a failure, so not code 0.
// The text names the module as the system does, in UTF-8; a box shows 8-bit
// text.
[[noreturn]] void ExitWithMusicModuleError(const std::string& text)
{
    platform::ShowMessageBox("Error", platform::Utf8ToLatin1(text), platform::MessageBoxIcon::Error);
    std::exit(1);
}

} // namespace

BASS_INSTANCE::BASS_INSTANCE(std::unique_ptr<platform::SharedLibrary> library) : mLibrary(std::move(library)) {}

std::unique_ptr<BASS_INSTANCE> BASS_INSTANCE::Load(const std::string& path, std::string& failure)
{
    std::string reason;
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::Open(path, &reason);
    if (!library) {
        // The module's name on this platform, and where it was looked for. A
        // module never written whole is as good as none.
        std::error_code error;
        // The non-throwing overload is used, so an error while checking counts as missing rather
        // than throwing.
        const bool missing = !std::filesystem::exists(path, error) || platform::IsIncompleteLibraryFile(path);
        failure = missing ? "Can't find " + path + "." : "Can't load " + path + ": " + reason;
        return nullptr;
    }
    // Built with new because the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<BASS_INSTANCE> instance(new BASS_INSTANCE(std::move(library)));
    // Load succeeds only when the check returns an empty message; the pointers are resolved only
    // after it passes.
    failure = instance->FindMissingEntryPoint(path);
    if (!failure.empty())
        return nullptr;
    instance->ResolveEntryPoints();
    return instance;
}

std::string BASS_INSTANCE::FindMissingEntryPoint(const std::string& path) const
{
    const auto missing = [this](const char* name) { return mLibrary->Symbol(name) == nullptr; };
    for (const char* name : kLeadingEntryPoints) {
        if (missing(name))
            return StrFormat("%s function not found in %s", name, path.c_str());
    }
    if (missing(kVolumeEntryPoints[0]) && missing(kVolumeEntryPoints[1]))
        return "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in " + path;
    for (const char* name : kTrailingEntryPoints) {
        if (missing(name))
            return StrFormat("%s function not found in %s", name, path.c_str());
    }
    return {};
}

void BASS_INSTANCE::ResolveEntryPoints()
{
    // Casts the symbol to the slot's own function-pointer type, so each field keeps the signature
    // declared in the header.
    const auto resolve = [this](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(mLibrary->Symbol(name));
    };
    // Kept untyped because their argument lists differ between the two module generations; Init
    // and MusicLoad cast them at call time.
    mInit = mLibrary->Symbol("BASS_Init");
    mMusicLoad = mLibrary->Symbol("BASS_MusicLoad");
    resolve(mFree, "BASS_Free");
    resolve(mStop, "BASS_Stop");
    resolve(mStart, "BASS_Start");
    // Not among the checked entry points: a null result here marks a first-generation module for
    // IsVersion2.
    resolve(mSetConfig, "BASS_SetConfig");
    // Only one of this pair is sure to exist; the other may stay null, and callers test it before
    // use.
    resolve(mSetGlobalVolumes, "BASS_SetGlobalVolumes");
    resolve(mSetVolume, "BASS_SetVolume");
    resolve(mChannelStop, "BASS_ChannelStop");
    resolve(mChannelPlay, "BASS_ChannelPlay");
    resolve(mChannelPause, "BASS_ChannelPause");
    resolve(mChannelSetAttributes, "BASS_ChannelSetAttributes");
    resolve(mChannelSetPosition, "BASS_ChannelSetPosition");
    resolve(mChannelIsActive, "BASS_ChannelIsActive");
    resolve(mChannelSetFlags, "BASS_ChannelSetFlags");
    resolve(mMusicFree, "BASS_MusicFree");
    resolve(mMusicSetAttribute, "BASS_MusicSetAttribute");
    resolve(mStreamCreateFile, "BASS_StreamCreateFile");
    resolve(mStreamFree, "BASS_StreamFree");
}

BOOL BASS_INSTANCE::Init(int device, DWORD frequency) const
{
    if (IsVersion2())
        return reinterpret_cast<InitVersion2>(mInit)(device, frequency, 0, nullptr, nullptr);
    return reinterpret_cast<InitVersion1>(mInit)(device, frequency, 0, nullptr);
}

HMUSIC BASS_INSTANCE::MusicLoad(const void* block, DWORD length, DWORD flags) const
{
    if (IsVersion2())
        return reinterpret_cast<MusicLoadVersion2>(mMusicLoad)(1, block, 0, length, flags, 0);
    return reinterpret_cast<MusicLoadVersion1>(mMusicLoad)(1, block, 0, length, flags);
}

BASS_INSTANCE* AcquireBassInstance(const std::string& path)
{
    std::string failure;
    {
        std::lock_guard lock(gBassInstanceLock);
        // Only the first caller loads; later callers share the pointer and just raise the count.
        if (!*gBassInstance)
            *gBassInstance = BASS_INSTANCE::Load(path, failure);
        if (*gBassInstance) {
            ++gBassInstanceCount;
            return gBassInstance->get();
        }
    }
    // Reached only when loading failed, after the lock is released; failure holds the message Load
    // produced.
    ExitWithMusicModuleError(failure);
}

void ReleaseBassInstance()
{
    std::lock_guard lock(gBassInstanceLock);
    // A release with no instance does nothing; otherwise only the call that brings the count to
    // zero goes on.
    if (!*gBassInstance || --gBassInstanceCount > 0)
        return;
    (*gBassInstance)->mStop();
    (*gBassInstance)->mFree();
    gBassInstance->reset();
}
