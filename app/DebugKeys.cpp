#include "app/ZanduAppBase.h"

#include "app/Profiler.h"
#include "widgets/WidgetManager.h"

using namespace platform;

namespace {

constexpr double kSlowMotionSpeed = 0.25;

} // namespace

bool ZanduAppBase::HandleDebugKey(int key)
{
    const bool shift = mWidgetManager->IsKeyDown(VK_SHIFT);
    const bool ctrl = mWidgetManager->IsKeyDown(VK_CONTROL);
    switch (static_cast<uint32_t>(key)) {
    case VK_F1:
        mWaitForVSync = !mWaitForVSync;
        return false;
    case VK_F2:
        ToggleProfiler();
        return false;
    case VK_F5:
        ClearUpdateBacklog();
        return false;
    case VK_F10:
        if (ctrl) {
            ToggleSlowMotion();
        } else if (shift) {
            mDebugStepMode = 0;
            ClearUpdateBacklog();
        } else {
            mDebugStepMode = 1; // one step, then hold
        }
        return true;
    default:
        return false;
    }
}

void ZanduAppBase::ToggleProfiler()
{
    if (!gProfiler.IsActive()) {
        ClearUpdateBacklog();
        gProfiler.Start();
        return;
    }
    gProfiler.Stop();
    ShowMessageBox("Perf Results", gProfiler.GetReport());
    ClearUpdateBacklog();
}

void ZanduAppBase::ToggleSlowMotion()
{
    mSpeedFactor = mSpeedFactor == kSlowMotionSpeed ? 1.0 : kSlowMotionSpeed;
}
