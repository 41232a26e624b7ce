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
        MinimizeIfFullscreen();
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
        MinimizeIfFullscreen();
    const int result = platform::ShowMessageBox(caption, text, platform::MessageBoxIcon::Information);
    if (mainThread)
        AfterMessageBox();
    return result;
}

void ZanduAppBase::MinimizeIfFullscreen()
{
    if (mMainWindow && mMainWindow->IsFullScreen())
        mMainWindow->Minimise();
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
