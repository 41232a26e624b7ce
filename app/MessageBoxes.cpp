#include "app/ZanduAppBase.h"

#include "app/ErrorFile.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "widgets/WidgetManager.h"

// Boxes may be asked for on any thread; only the main thread touches the
// window and the input state around them.
void ZanduAppBase::ShowFatalError(const std::string& message)
{
    if (mScreenSaverMode) {
        LogError(message);
        return;
    }
    const bool mainThread = IsMainThread();
    if (mainThread)
        BeforeMessageBox();
    if (!mShutdown)
        platform::ShowMessageBox("FATAL ERROR", message, platform::MessageBoxIcon::Error);
    if (mainThread)
        AfterMessageBox();
}

int ZanduAppBase::ShowMessageBox(const std::string& caption, const std::string& text)
{
    if (mScreenSaverMode) {
        LogError(text);
        return platform::IDOK;
    }
    const bool mainThread = IsMainThread();
    if (mainThread)
        BeforeMessageBox();
    const int result = platform::ShowMessageBox(caption, text, platform::MessageBoxIcon::Information);
    if (mainThread)
        AfterMessageBox();
    return result;
}

void ZanduAppBase::BeforeMessageBox()
{
    if (mMainWindow && mMainWindow->IsFullScreen())
        mMainWindow->Minimise();
    // The box is shown by a process forked from this one, which takes every
    // lock as it stands: a library still loading on a thread of ours could
    // leave the loader's or the allocator's held there, and the box never shown.
    WaitForLibraryPreloads();
}

void ZanduAppBase::AfterMessageBox()
{
    ClearUpdateBacklog();
    ClearKeyStates();
    if (mWidgetManager->mCapturedButtons != 0) {
        mWidgetManager->ReleaseCapture();
        platform::CaptureMouse(false);
    }
}
