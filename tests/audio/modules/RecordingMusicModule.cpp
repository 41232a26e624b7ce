// A stand-in music module that records every call it gets, one line each, so
// tests can check what the music interface asks of the module. Built in
// several forms: the second generation (STUB_GENERATION 2), the first one
// (no "BASS_SetConfig", older Init and MusicLoad), and forms lacking entry
// points (STUB_INIT_ONLY, STUB_NO_VOLUME).
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// The integer types the module's entry points are declared with, fixed at 32, 64 and int bits.
typedef std::uint32_t DWORD;
typedef std::uint64_t QWORD;
typedef int BOOL;

// Exported with C linkage and default visibility, so each entry point can be found by its plain
// name.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The call lines gathered since the last StubTakeCalls.
std::string gCalls;
// Holds the text last handed out by StubTakeCalls, so its pointer stays valid after gCalls is
// cleared.
std::string gTaken;
std::map<DWORD, DWORD> gState; // 0 stopped, 1 playing, 3 paused
// The last volume set for each handle through BASS_ChannelSetAttributes.
std::map<DWORD, int> gVolume;
// Handles start at 100 and only grow, so 0 is never handed out and can mean failure.
DWORD gNextHandle = 100;

// Builds one line as name(v1,v2,...) through a fold over the values, each passed through
// std::to_string. Record("BASS_Init", -1, 44100) appends "BASS_Init(-1,44100)\n"; with no values
// it appends "BASS_Free()\n".
template <typename... Values>
void Record(const char* name, Values... values)
{
    std::string line = name;
    const char* separator = "(";
    ((line += separator + std::to_string(values), separator = ","), ...);
    gCalls += line + (sizeof...(values) ? ")\n" : "()\n");
}

// Records the length and hands out a new stopped handle. A length of 0 gives 0 and uses no handle.
DWORD Load(const char* name, QWORD length)
{
    Record(name, length);
    if (length == 0)
        return 0;
    gState[gNextHandle] = 0;
    return gNextHandle++;
}

} // namespace

// The calls recorded since the last take.
STUB_EXPORT const char* StubTakeCalls()
{
    // Copying before clearing keeps the returned text alive while a new log starts.
    gTaken = gCalls;
    gCalls.clear();
    return gTaken.c_str();
}
// -1 for a handle whose volume was never set.
STUB_EXPORT int StubVolume(DWORD handle) { return gVolume.count(handle) ? gVolume[handle] : -1; }
// The handle of the latest song loaded.
STUB_EXPORT DWORD StubLastHandle() { return gNextHandle - 1; }

#if STUB_GENERATION == 1
// The first generation's Init takes four arguments, the second's five. Both log only the device
// and frequency.
STUB_EXPORT BOOL BASS_Init(int device, DWORD freq, DWORD, void*) { Record("BASS_Init", device, freq); return 1; }
#else
STUB_EXPORT BOOL BASS_Init(int device, DWORD freq, DWORD, void*, const void*) { Record("BASS_Init", device, freq); return 1; }
#endif

#ifndef STUB_INIT_ONLY
// Drops every handle's state; volumes and the handle counter are kept.
STUB_EXPORT BOOL BASS_Free() { Record("BASS_Free"); gState.clear(); return 1; }
STUB_EXPORT BOOL BASS_Stop() { Record("BASS_Stop"); return 1; }
STUB_EXPORT BOOL BASS_Start() { Record("BASS_Start"); return 1; }

#ifndef STUB_NO_VOLUME
STUB_EXPORT BOOL BASS_SetGlobalVolumes(int music, int sample, int stream)
{
    Record("BASS_SetGlobalVolumes", music, sample, stream);
    return 1;
}
STUB_EXPORT BOOL BASS_SetVolume(DWORD percent) { Record("BASS_SetVolume", percent); return 1; }
#if STUB_GENERATION == 2
STUB_EXPORT BOOL BASS_SetConfig(DWORD option, DWORD value) { Record("BASS_SetConfig", option, value); return 1; }
#endif

STUB_EXPORT BOOL BASS_ChannelStop(DWORD h) { Record("BASS_ChannelStop", h); gState[h] = 0; return 1; }
STUB_EXPORT BOOL BASS_ChannelPlay(DWORD h, BOOL restart) { Record("BASS_ChannelPlay", h, restart); gState[h] = 1; return 1; }
// Only a playing handle becomes paused (3); a stopped or paused one keeps its state.
STUB_EXPORT BOOL BASS_ChannelPause(DWORD h)
{
    Record("BASS_ChannelPause", h);
    if (gState[h] == 1)
        gState[h] = 3;
    return 1;
}
// count is checked first so that an unknown handle reads as stopped (0) without being added to the
// map.
STUB_EXPORT DWORD BASS_ChannelIsActive(DWORD h) { return gState.count(h) ? gState[h] : 0; }
STUB_EXPORT BOOL BASS_ChannelSetAttributes(DWORD h, int freq, int volume, int pan)
{
    Record("BASS_ChannelSetAttributes", h, freq, volume, pan);
    gVolume[h] = volume;
    return 1;
}
// Logged by hand, not through Record, so the 64-bit position appears in hex with a 0x prefix, e.g.
// "BASS_ChannelSetPosition(100,0x10000)".
STUB_EXPORT BOOL BASS_ChannelSetPosition(DWORD h, QWORD position)
{
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(position));
    gCalls += "BASS_ChannelSetPosition(" + std::to_string(h) + ",0x" + hex + ")\n";
    return 1;
}
STUB_EXPORT BOOL BASS_ChannelSetFlags(DWORD h, DWORD flags) { Record("BASS_ChannelSetFlags", h, flags); return 1; }
#if STUB_GENERATION == 1
// Both generations log the flags on a line of their own, then the load line that Load records.
STUB_EXPORT DWORD BASS_MusicLoad(BOOL, const void*, DWORD, DWORD length, DWORD flags)
{
    Record("BASS_MusicLoad.flags", flags);
    return Load("BASS_MusicLoad", length);
}
#else
STUB_EXPORT DWORD BASS_MusicLoad(BOOL, const void*, QWORD, DWORD length, DWORD flags, DWORD)
{
    Record("BASS_MusicLoad.flags", flags);
    return Load("BASS_MusicLoad", length);
}
#endif
// Unlike BASS_MusicLoad, a stream load logs no flags line.
STUB_EXPORT DWORD BASS_StreamCreateFile(BOOL, const void*, QWORD, QWORD length, DWORD)
{
    return Load("BASS_StreamCreateFile", length);
}
// Returns 1 only when the handle had a state to erase; its volume entry stays.
STUB_EXPORT BOOL BASS_MusicFree(DWORD h) { Record("BASS_MusicFree", h); return BOOL(gState.erase(h)); }
STUB_EXPORT BOOL BASS_StreamFree(DWORD h) { Record("BASS_StreamFree", h); return BOOL(gState.erase(h)); }
STUB_EXPORT BOOL BASS_MusicSetAttribute(DWORD h, DWORD attribute, DWORD value)
{
    Record("BASS_MusicSetAttribute", h, attribute, value);
    return 1;
}

// Looked up but never called.
#define STUB_UNUSED(name) STUB_EXPORT int name() { return 0; }
STUB_UNUSED(BASS_GetVolume)
STUB_UNUSED(BASS_GetInfo)
STUB_UNUSED(BASS_GetVersion)
STUB_UNUSED(BASS_ChannelGetAttributes)
STUB_UNUSED(BASS_ChannelGetPosition)
STUB_UNUSED(BASS_ChannelSlideAttributes)
STUB_UNUSED(BASS_ChannelIsSliding)
STUB_UNUSED(BASS_ChannelGetLevel)
STUB_UNUSED(BASS_ChannelSetSync)
STUB_UNUSED(BASS_ChannelRemoveSync)
STUB_UNUSED(BASS_ChannelGetData)
STUB_UNUSED(BASS_FXSetParameters)
STUB_UNUSED(BASS_FXGetParameters)
STUB_UNUSED(BASS_ChannelSetFX)
STUB_UNUSED(BASS_ChannelRemoveFX)
STUB_UNUSED(BASS_MusicGetAttribute)
STUB_UNUSED(BASS_MusicGetOrders)
STUB_UNUSED(BASS_MusicGetOrderPosition)
STUB_UNUSED(BASS_SampleLoad)
STUB_UNUSED(BASS_SampleFree)
STUB_UNUSED(BASS_SampleSetInfo)
STUB_UNUSED(BASS_SampleGetInfo)
STUB_UNUSED(BASS_SampleGetChannel)
STUB_UNUSED(BASS_SampleStop)
STUB_UNUSED(BASS_ErrorGetCode)
#endif
#endif
