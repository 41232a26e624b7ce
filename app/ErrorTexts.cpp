/*
 * Maps a 32-bit result code to fixed text by a linear scan of a constant table, and falls back to
 * the code written in hexadecimal when no row matches. The table lives in an anonymous namespace,
 * so GetDirectXErrorString is its only reader. Its rows are listed in ascending code order, though
 * the lookup does not rely on that.
 */
#include "app/ErrorTexts.h"

#include "app/StringUtils.h"

namespace {

// One table row: a result code and the text returned for it. The text points at a string literal,
// so it stays valid for the whole program and is copied into the returned string.
struct ErrorText {
    uint32_t code;
    const char* text;
};

// Several general codes carry their sound-device names: both devices share
// them and the sound names were the ones recorded.
constexpr ErrorText kErrorTexts[] = {
    {0x00000000, "No error occurred."},
    {0x80004002, "DSERR_NOINTERFACE"},
    {0x80004005, "DSERR_GENERIC"},
    {0x80040110, "DSERR_NOAGGREGATION"},
    {0x8007000E, "Direct3D could not allocate sufficient memory to complete the call."},
    {0x80070057, "An invalid parameter was passed to the returning function "},
    {0x8876017C, "Direct3D does not have enough display memory to perform the operation."},
    {0x88760818, "The pixel format of the texture surface is not valid."},
    {0x88760819, "The device does not support a specified texture-blending operation for color values."},
    {0x8876081A, "The device does not support a specified texture-blending argument for color values."},
    {0x8876081B, "The device does not support a specified texture-blending operation for the alpha channel."},
    {0x8876081C, "The device does not support a specified texture-blending argument for the alpha channel."},
    {0x8876081D, "The application is requesting more texture-filtering operations than the device supports."},
    {0x8876081E, "The current texture filters cannot be used together."},
    {0x8876081F, "The device does not support the specified texture factor value."},
    {0x88760821, "The currently set render states cannot be used together."},
    {0x88760822, "The device does not support the specified texture filter."},
    {0x88760826, "The current textures cannot be used simultaneously. This generally occurs when a multitexture "
                 "device requires that all palletized textures simultaneously enabled also share the same palette."},
    {0x88760827, "Internal driver error."},
    {0x88760866, "The requested item was not found."},
    {0x88760867, "There is more data available than the specified buffer size can hold."},
    {0x88760868, "The device is lost and cannot be restored at the current time, so rendering is not possible."},
    {0x88760869, "The device cannot be reset."},
    {0x8876086A, "This device does not support the queried technique."},
    {0x8876086B, "The requested device type is not valid."},
    {0x8876086C, "The method call is invalid. For example, a method's parameter may have an invalid value."},
    {0x88760B59, "The data is invalid."},
    {0x8878000A, "DSERR_ALLOCATED"},
    {0x8878001E, "DSERR_CONTROLUNAVAIL"},
    {0x88780032, "DSERR_INVALIDCALL"},
    {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},
    {0x88780078, "DSERR_NODRIVER"},
    {0x88780082, "DSERR_ALREADYINITIALIZED"},
    {0x88780096, "DSERR_BUFFERLOST"},
    {0x887800A0, "DSERR_OTHERAPPHASPRIO"},
    {0x887800AA, "DSERR_UNINITIALIZED"},
};

} // namespace

std::string GetDirectXErrorString(uint32_t resultCode)
{
    // Linear search over the 37 rows. The first matching code wins, so a duplicated code would
    // keep its earlier text.
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == resultCode)
            return entry.text;
    }
    // No row matched, so the code comes back as lower-case hexadecimal with no prefix or padding:
    // 0x1234ABCD gives "1234abcd" and 5 gives "5".
    return StrFormat("%x", resultCode);
}
