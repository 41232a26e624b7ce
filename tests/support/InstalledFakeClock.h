#pragma once

#include "platform/Clock.h"
#include "platform/FakeClock.h"

namespace testing_support {

// A fake clock that is the clock in force for as long as it lives.
class InstalledFakeClock : public platform::FakeClock {
public:
    InstalledFakeClock() { platform::SetClock(this); }
    ~InstalledFakeClock() override { platform::SetClock(nullptr); }
    InstalledFakeClock(const InstalledFakeClock&) = delete;
    InstalledFakeClock& operator=(const InstalledFakeClock&) = delete;
};

} // namespace testing_support
