#pragma once

// Entry points of the music module ("bass.so"), resolved by name at run time.
// Handles are checked: a freed, stale or made-up handle finds nothing, the
// call fails and BASS_ErrorGetCode tells why.

#include <cstdint>

extern "C" {

typedef std::uint32_t DWORD;
typedef std::uint64_t QWORD;
typedef int BOOL;
typedef DWORD HMUSIC;
typedef DWORD HSTREAM;
typedef DWORD HSAMPLE;
typedef DWORD HCHANNEL;
typedef DWORD HSYNC;
typedef DWORD HFX;
typedef DWORD HPLUGIN;

// BASS_Init devices: 0 mixes without any output (nothing plays by itself);
// -1 and every positive number use the sound output.
enum : int { BASS_DEVICE_NOSOUND = 0 };

// Channel and loading flags.
enum : DWORD {
    BASS_SAMPLE_LOOP = 4,
    BASS_MUSIC_RAMP = 0x200,
    BASS_MUSIC_POSRESET = 0x8000,
};

// BASS_SetConfig options. Global volumes run from 0 to 10000.
enum : DWORD {
    BASS_CONFIG_BUFFER = 0,
    BASS_CONFIG_GVOL_STREAM = 5,
    BASS_CONFIG_GVOL_MUSIC = 6,
};

// BASS_ChannelIsActive results.
enum : DWORD {
    BASS_ACTIVE_STOPPED = 0,
    BASS_ACTIVE_PLAYING = 1,
    BASS_ACTIVE_PAUSED = 3,
};

// Tracker music attributes: amplification 0..100, 50 plays at the module's
// own level.
enum : DWORD { BASS_MUSIC_ATTRIB_AMPLIFY = 0 };

// A music position: this bit set, the order in the low 16 bits and the row
// in the next 15. Any other position counts bytes of 16-bit decoded output.
enum : DWORD { BASS_MUSIC_ORDER_POSITION = 0x80000000 };

// BASS_ChannelSetAttributes values that leave a setting as it is.
enum : int { BASS_KEEP_FREQUENCY = -1, BASS_KEEP_VOLUME = -1, BASS_KEEP_PAN = -101 };

// Error codes.
enum : int {
    BASS_OK = 0,
    BASS_ERROR_MEM = 1,
    BASS_ERROR_FILEOPEN = 2,
    BASS_ERROR_HANDLE = 3,
    BASS_ERROR_FORMAT = 4,
    BASS_ERROR_POSITION = 5,
    BASS_ERROR_INIT = 6,
    BASS_ERROR_ALREADY = 7,
    BASS_ERROR_ILLPARAM = 8,
    BASS_ERROR_ILLTYPE = 9,
    BASS_ERROR_NOTAVAIL = 10,
};

struct BASS_INFO {
    DWORD freq;     // output rate in hertz
    DWORD channels; // output channels
};

struct BASS_SAMPLE;

// Output.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* window, const void* classId);
BOOL BASS_Free();
BOOL BASS_Start();
BOOL BASS_Stop();
DWORD BASS_GetVersion();
BOOL BASS_GetInfo(BASS_INFO* info);
int BASS_ErrorGetCode();
BOOL BASS_SetConfig(DWORD option, DWORD value);
DWORD BASS_GetConfig(DWORD option);
// The module's own output level in percent (0..100).
BOOL BASS_SetVolume(DWORD percent);
DWORD BASS_GetVolume();
// Global volumes in percent; -1 leaves one as it is. Samples are not played
// by this module, so their volume is only checked.
BOOL BASS_SetGlobalVolumes(int music, int sample, int stream);

// Loading. With `mem` true, `file` is a block of `length` bytes (which must be
// given: a block of unknown size is refused) read from `offset`; else `file`
// is a path and length 0 reads to its end. The data is copied.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);
BOOL BASS_MusicFree(HMUSIC handle);
// WAV (PCM) and Ogg Vorbis.
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
BOOL BASS_StreamFree(HSTREAM handle);

// Channels (music and streams).
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
BOOL BASS_ChannelPause(DWORD handle);
DWORD BASS_ChannelIsActive(DWORD handle);
// Frequency 100..100000 Hz (0: the channel's own), volume 0..100, pan
// -100 (left) .. 100 (right); see the "keep" values above.
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position);
// Bytes of decoded output; (QWORD)-1 on failure.
QWORD BASS_ChannelGetPosition(DWORD handle);
QWORD BASS_ChannelGetLength(DWORD handle);
BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags);
BOOL BASS_ChannelPreBuf(DWORD handle);

// Tracker music.
BOOL BASS_MusicSetAttribute(HMUSIC handle, DWORD attribute, DWORD value);
// (DWORD)-1 on failure.
DWORD BASS_MusicGetAttribute(HMUSIC handle, DWORD attribute);
DWORD BASS_MusicGetOrders(HMUSIC handle);
// The order now playing, (DWORD)-1 on failure.
DWORD BASS_MusicGetOrderPosition(HMUSIC handle);

// Present for callers that resolve the whole table; this module offers none
// of these services and answers BASS_ERROR_NOTAVAIL (sliding: never).
BOOL BASS_ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time);
DWORD BASS_ChannelIsSliding(DWORD handle);
DWORD BASS_ChannelGetLevel(DWORD handle);
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, void* proc, void* user);
BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync);
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority);
BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx);
BOOL BASS_FXSetParameters(HFX fx, const void* parameters);
BOOL BASS_FXGetParameters(HFX fx, void* parameters);
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags);
BOOL BASS_SampleFree(HSAMPLE handle);
BOOL BASS_SampleSetInfo(HSAMPLE handle, const BASS_SAMPLE* info);
BOOL BASS_SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info);
HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, BOOL onlyNew);
BOOL BASS_SampleStop(HSAMPLE handle);
HPLUGIN BASS_PluginLoad(const char* file, DWORD flags);

} // extern "C"
