#include "app/ZanduAppBase.h"

#include "app/StringUtils.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"

#include <charconv>

namespace {

// The window number as a decimal; what follows the digits is ignored.
int64_t ReadWindowNumber(const std::string& text)
{
    int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

void ZanduAppBase::HandleScreenSaverParam(const std::string& name, const std::string& value)
{
    const std::string lowerName = StringToLower(name);
    if (lowerName == "/p") {
        mPreviewParent = ReadWindowNumber(value);
    } else if (lowerName == "/c") {
        platform::ShowMessageBox("No Options", "This screen saver has no options that you can set.",
                                 platform::MessageBoxIcon::Information);
        Shutdown();
    }
}

void ZanduAppBase::EnterScreenSaverMode()
{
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
