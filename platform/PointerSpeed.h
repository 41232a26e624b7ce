#pragma once

namespace platform {

// Pointer speeds on the scale of 1 (slowest) to 20 (fastest), 10 being the
// pointer's own pace.
constexpr int kMinPointerSpeed = 1;
constexpr int kMaxPointerSpeed = 20;
constexpr int kDefaultPointerSpeed = 10;

// The desktop's pointer speed: the speed setting of the first X11 pointer
// device that has one (libinput's, which desktops set under X11). The default
// where the desktop does not tell (Wayland, the off-screen driver).
int ReadDesktopPointerSpeed();

// libinput's speed setting, -1 (slowest) to 1, on the scale above.
int PointerSpeedFromAcceleration(double acceleration);

} // namespace platform
