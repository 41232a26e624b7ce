// The module's exported entry points, each a thin call into the one library
// object of the process.
#include "platform/music/MusicLibrary.h"
#include "platform/music/MusicModuleApi.h"

// C linkage keeps the names unmangled so they can be found by name at run time. Default visibility
// keeps them exported even when the build hides symbols.
#define MUSIC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The single state that every entry point forwards to. It lives for the whole process, so handles
// stay valid across calls until they are freed.
music::MusicLibrary gLibrary;

// The major generation in the high byte: this is the 2.x set of entry points.
constexpr DWORD kVersion = 0x02000000;

} // namespace

using music::MusicLibrary;

// Only the device number reaches Init. The rate, flags, window and class id are accepted and
// ignored.
MUSIC_EXPORT BOOL BASS_Init(int device, DWORD, DWORD, void*, const void*) { return gLibrary.Init(device); }
MUSIC_EXPORT BOOL BASS_Free() { return gLibrary.Free(); }
MUSIC_EXPORT BOOL BASS_Start() { return gLibrary.Start(); }
MUSIC_EXPORT BOOL BASS_Stop() { return gLibrary.Stop(); }
// Answered without touching the library, so it works before Init and never sets an error code.
MUSIC_EXPORT DWORD BASS_GetVersion() { return kVersion; }
MUSIC_EXPORT BOOL BASS_GetInfo(BASS_INFO* info) { return gLibrary.Info(info); }
// The code belongs to the calling thread, so it must be read on the same thread that made the
// failing call.
MUSIC_EXPORT int BASS_ErrorGetCode() { return MusicLibrary::LastError(); }
MUSIC_EXPORT BOOL BASS_SetConfig(DWORD option, DWORD value) { return gLibrary.SetConfig(option, value); }
MUSIC_EXPORT DWORD BASS_GetConfig(DWORD option) { return gLibrary.GetConfig(option); }
MUSIC_EXPORT BOOL BASS_SetVolume(DWORD percent) { return gLibrary.SetVolume(percent); }
MUSIC_EXPORT DWORD BASS_GetVolume() { return gLibrary.Volume(); }
// -1 in any argument leaves that volume as it is.
MUSIC_EXPORT BOOL BASS_SetGlobalVolumes(int music, int sample, int stream)
{
    return gLibrary.SetGlobalVolumes(music, sample, stream);
}

// The DWORD length widens to QWORD for LoadMusic, and the trailing rate argument is ignored. `mem
// != 0` turns any nonzero BOOL into true.
MUSIC_EXPORT HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD)
{
    return gLibrary.LoadMusic(mem != 0, file, offset, length, flags);
}
MUSIC_EXPORT BOOL BASS_MusicFree(HMUSIC handle) { return gLibrary.FreeMusic(handle); }
MUSIC_EXPORT HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags)
{
    return gLibrary.CreateStream(mem != 0, file, offset, length, flags);
}
MUSIC_EXPORT BOOL BASS_StreamFree(HSTREAM handle) { return gLibrary.FreeStream(handle); }

// Any nonzero `restart` counts as true.
MUSIC_EXPORT BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) { return gLibrary.Play(handle, restart != 0); }
MUSIC_EXPORT BOOL BASS_ChannelStop(DWORD handle) { return gLibrary.StopChannel(handle); }
MUSIC_EXPORT BOOL BASS_ChannelPause(DWORD handle) { return gLibrary.Pause(handle); }
MUSIC_EXPORT DWORD BASS_ChannelIsActive(DWORD handle) { return gLibrary.IsActive(handle); }
MUSIC_EXPORT BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan)
{
    return gLibrary.SetAttributes(handle, freq, volume, pan);
}
MUSIC_EXPORT BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan)
{
    return gLibrary.GetAttributes(handle, freq, volume, pan);
}
MUSIC_EXPORT BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position) { return gLibrary.SetPosition(handle, position); }
MUSIC_EXPORT QWORD BASS_ChannelGetPosition(DWORD handle) { return gLibrary.Position(handle); }
MUSIC_EXPORT QWORD BASS_ChannelGetLength(DWORD handle) { return gLibrary.Length(handle); }
MUSIC_EXPORT BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags) { return gLibrary.SetFlags(handle, flags); }
// Streams decode as the output pulls them; there is nothing to fill ahead.
MUSIC_EXPORT BOOL BASS_ChannelPreBuf(DWORD handle) { return gLibrary.Exists(handle); }

MUSIC_EXPORT BOOL BASS_MusicSetAttribute(HMUSIC handle, DWORD attribute, DWORD value)
{
    return gLibrary.SetMusicAttribute(handle, attribute, value);
}
MUSIC_EXPORT DWORD BASS_MusicGetAttribute(HMUSIC handle, DWORD attribute) { return gLibrary.MusicAttribute(handle, attribute); }
MUSIC_EXPORT DWORD BASS_MusicGetOrders(HMUSIC handle) { return gLibrary.OrderCount(handle); }
MUSIC_EXPORT DWORD BASS_MusicGetOrderPosition(HMUSIC handle) { return gLibrary.OrderPosition(handle); }

// Services this module does not offer.
MUSIC_EXPORT BOOL BASS_ChannelSlideAttributes(DWORD, int, int, int, DWORD) { return MusicLibrary::NotAvailable(); }
// Nothing ever slides here, so 0 is a valid answer and not a failure; no error code is set.
MUSIC_EXPORT DWORD BASS_ChannelIsSliding(DWORD) { return 0; }
// NotAvailable's false is discarded in favour of (DWORD)-1, since 0 would read as a real level.
MUSIC_EXPORT DWORD BASS_ChannelGetLevel(DWORD)
{
    MusicLibrary::NotAvailable();
    return DWORD(-1);
}
// The false from NotAvailable converts to handle 0, which no live sync has, and the error code is
// set.
MUSIC_EXPORT HSYNC BASS_ChannelSetSync(DWORD, DWORD, QWORD, void*, void*) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_ChannelRemoveSync(DWORD, HSYNC) { return MusicLibrary::NotAvailable(); }
// Returns (DWORD)-1 because 0 would read as zero bytes of data.
MUSIC_EXPORT DWORD BASS_ChannelGetData(DWORD, void*, DWORD)
{
    MusicLibrary::NotAvailable();
    return DWORD(-1);
}
MUSIC_EXPORT HFX BASS_ChannelSetFX(DWORD, DWORD, int) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_ChannelRemoveFX(DWORD, HFX) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_FXSetParameters(HFX, const void*) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_FXGetParameters(HFX, void*) { return MusicLibrary::NotAvailable(); }
// A failed load comes back as handle 0, with the error code reading BASS_ERROR_NOTAVAIL.
MUSIC_EXPORT HSAMPLE BASS_SampleLoad(BOOL, const void*, QWORD, DWORD, DWORD, DWORD) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_SampleFree(HSAMPLE) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_SampleSetInfo(HSAMPLE, const BASS_SAMPLE*) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_SampleGetInfo(HSAMPLE, BASS_SAMPLE*) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT HCHANNEL BASS_SampleGetChannel(HSAMPLE, BOOL) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT BOOL BASS_SampleStop(HSAMPLE) { return MusicLibrary::NotAvailable(); }
MUSIC_EXPORT HPLUGIN BASS_PluginLoad(const char*, DWORD) { return MusicLibrary::NotAvailable(); }
