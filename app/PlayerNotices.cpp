#include "app/PlayerNotices.h"

#include <filesystem>

#include "app/Log.h"
#include "platform/DebugOutput.h"
#include "platform/Text8.h"

void PlayerNotices::Post(PlayerNotice notice)
{
    std::lock_guard lock(mLock);
    mWaiting.push_back(std::move(notice));
}

std::optional<PlayerNotice> PlayerNotices::Take()
{
    std::lock_guard lock(mLock);
    if (mWaiting.empty())
        return std::nullopt;
    PlayerNotice notice = std::move(mWaiting.front());
    mWaiting.pop_front();
    return notice;
}

void PlayerNotices::ReportSaveFailure(const std::string& folder, const std::error_code& reason)
{
    {
        std::lock_guard lock(mLock);
        if (mSaveFailureTold)
            return;
        mSaveFailureTold = true;
    }
    // A folder named relative to the working folder means nothing to the player.
    std::error_code unknown;
    std::string shown = std::filesystem::absolute(folder, unknown).lexically_normal().string();
    if (unknown)
        shown = folder;
    const std::string text =
        "Cannot save in " + shown + ": " + reason.message() + "; nothing saved there in this run will be kept";
    // Standard error speaks the system's UTF-8; the log and the game's texts are 8-bit.
    platform::DebugOutput(text + "\n");
    LogMessage(platform::Utf8ToLatin1(text), true);
    Post(PlayerNotice{kSaveFailedKey, {{"folder", platform::Utf8ToLatin1(shown)}, {"reason", reason.message()}}});
}
