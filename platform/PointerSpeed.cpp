/*
 * Reads libinput's pointer speed from the X server and maps it onto the program's 1 to 20 scale.
 * The read uses a short-lived display connection of its own. Any missing piece gives the default
 * speed: another video driver, no display, no XInput, no property, or no readable value.
 */
#include "platform/PointerSpeed.h"

#include "platform/Video.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform {
namespace {

std::optional<float> ReadFloatProperty(Display* display, int device, Atom property, Atom floatType)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit item of the FLOAT type; a value counts only if exactly that came back.
    if (XIGetProperty(display, device, property, 0, 1, False, floatType, &type, &format, &items, &remaining, &data) !=
        Success)
        return std::nullopt;
    std::optional<float> value;
    // XI2 hands 32-bit items over as they are, not widened to longs.
    if (data && type == floatType && format == 32 && items == 1) {
        float read = 0;
        std::memcpy(&read, data, sizeof(read));
        value = read;
    }
    XFree(data);
    return value;
}

std::optional<float> ReadAccelerationSetting(Display* display)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    // XIQueryVersion sends the version asked for, 2.0, and receives the server's version back in
    // these.
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success)
        return std::nullopt;
    // With only_if_exists set, an atom that no client has created comes back as None, and the read
    // stops here.
    const Atom property = XInternAtom(display, "libinput Accel Speed", True);
    const Atom floatType = XInternAtom(display, "FLOAT", True);
    if (property == None || floatType == None)
        return std::nullopt;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    std::optional<float> setting;
    // Stops at the first slave pointer whose property reads back; master devices and keyboards are
    // skipped.
    for (int i = 0; i < count && !setting; ++i) {
        if (devices[i].use == XISlavePointer)
            setting = ReadFloatProperty(display, devices[i].deviceid, property, floatType);
    }
    XIFreeDeviceInfo(devices);
    return setting;
}

} // namespace

int PointerSpeedFromAcceleration(double acceleration)
{
    // Scales -1..1 linearly around 10. For example, -1 gives 0, which clamps to 1; 0 gives 10;
    // 0.25 gives 12.5, rounded to 13; 1 gives 20.
    const double speed = std::round(kDefaultPointerSpeed + acceleration * kDefaultPointerSpeed);
    return std::clamp(static_cast<int>(speed), kMinPointerSpeed, kMaxPointerSpeed);
}

int ReadDesktopPointerSpeed()
{
    if (VideoDriverName() != "x11")
        return kDefaultPointerSpeed;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return kDefaultPointerSpeed;
    const std::optional<float> setting = ReadAccelerationSetting(display);
    XCloseDisplay(display);
    return setting ? PointerSpeedFromAcceleration(*setting) : kDefaultPointerSpeed;
}

} // namespace platform
