#include "app/ZanduAppBase.h"

#include "app/StringUtils.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"

#include <charconv>

namespace {

// The window number as a decimal, or a hexadecimal after "0x" (as X11's
// tools print window numbers); what follows the digits is ignored.
int64_t ReadWindowNumber(const std::string& text)
{
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.data() + (hexadecimal ? 2 : 0);
    int64_t number = 0;
    std::from_chars(digits, text.data() + text.size(), number, hexadecimal ? 16 : 10);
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
