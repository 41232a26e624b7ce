/*
 * Drives the app's screen-saver mode: the command-line switches choose between a preview inside
 * another window and the options request, the chosen mode sets the window flags, and each
 * main-window message then goes through mScreenSaverFilter, whose verdict either swallows the
 * message or posts a close.
 */
#include "app/ZanduAppBase.h"

#include "app/PreviewWindowNumber.h"
#include "app/StringUtils.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"

void ZanduAppBase::HandleScreenSaverParam(const std::string& name, const std::string& value)
{
    const std::string lowerName = StringToLower(name);
    // The name is compared lowered, so "/P" and "/C" count too; any other name is ignored.
    if (lowerName == "/p") {
        const PreviewWindowNumber number = ReadPreviewWindowNumber(value);
        if (!number.mProblem.empty())
            RefusePreview(number.mProblem);
        mPreviewParent = number.mWindow;
    } else if (lowerName == "/c") {
        PresentMessageBox("No Options", "This screen saver has no options that you can set.",
                          platform::MessageBoxIcon::Information);
        Shutdown();
    }
}

void ZanduAppBase::RefusePreview(const std::string& reason)
{
    // A preview that cannot be shown is no reason for the full-screen saver.
    mPreviewErrorFile.Write("Can't show the preview: " + reason + ".");
    DoExit(1);
}

void ZanduAppBase::EnterScreenSaverMode()
{
    // A non-zero parent means "/p" gave a preview window: the saver then runs windowed in it,
    // without custom cursors.
    if (mPreviewParent != 0) {
        mForceFullscreen = false;
        mWindowed = true;
        mCustomCursors = false;
    } else {
        mForceFullscreen = true;
        mWindowed = false;
    }
}

bool ZanduAppBase::CheckScreenSaverPassword(const platform::WindowMessage& message)
{
    if (message.window != mMainWindowId)
        return false;
    switch (mScreenSaverFilter.Filter(message, mPreviewParent != 0)) {
    case ScreenSaverFilter::Verdict::Swallow:
        return true;
    // The posted WM_CLOSE comes back through here later; the filter, now closing, lets it pass.
    case ScreenSaverFilter::Verdict::Close:
        // No password is asked for here: the saver simply closes.
        if (mEventPump)
            mEventPump->Post(platform::WindowMessage{mMainWindowId, platform::WM_CLOSE, 0, 0});
        return false;
    case ScreenSaverFilter::Verdict::Pass:
        return false;
    }
    return false;
}
