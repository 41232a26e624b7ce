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
    if (!mShutdown)
        PresentMessageBox("FATAL ERROR", message, platform::MessageBoxIcon::Error);
}

int ZanduAppBase::ShowMessageBox(const std::string& caption, const std::string& text)
{
    if (mScreenSaverMode) {
        LogError(text);
        return platform::IDOK;
    }
    return PresentMessageBox(caption, text, platform::MessageBoxIcon::Information);
}

int ZanduAppBase::PresentMessageBox(const std::string& caption, const std::string& text,
                                    platform::MessageBoxIcon icon)
{
    if (!IsMainThread())
        return platform::ShowMessageBox(caption, text, icon);
    int answer = platform::IDOK;
    if (BeforeMessageBox())
        answer = platform::ShowMessageBox(caption, text, icon);
    else
        platform::WriteMessageBoxText(caption, text);
    AfterMessageBox();
    return answer;
}

bool ZanduAppBase::BeforeMessageBox()
{
    if (mMainWindow && mMainWindow->IsFullScreen())
        mMainWindow->Minimise();
    // The box is shown by a process forked from this one, which takes every
    // lock as it stands: a library still loading on a thread of ours could
    // leave the loader's or the allocator's held there, and the box never shown.
    return WaitForLibraryPreloads();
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
