#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

// A notice for the player: the localized texts under textKey + "_title" and
// textKey + "_text", each "[name]" in the text standing for the field of
// that name.
struct PlayerNotice {
    std::string textKey;
    std::map<std::string, std::string> fields;

    bool operator==(const PlayerNotice&) const = default;
};

// Notices that arise anywhere in the program, on any thread, often before
// the game can show them (at start-up, on the loading thread): they wait in
// order until the application takes them to show, one at a time.
class PlayerNotices {
public:
    // Its fields: "folder" and "reason".
    static constexpr const char* kSaveFailedKey = "save_failed";

    void Post(PlayerNotice notice);
    // The oldest waiting notice, taken; none when none waits.
    std::optional<PlayerNotice> Take();

    // A save of the player's progress or settings into the folder (in the
    // system's form) failed.
    // The first failure of a run is told: a line on standard error, one in
    // the log and a notice naming the folder and the reason. Later ones add
    // nothing, so a disk that stays full or read-only does not flood the
    // player.
    void ReportSaveFailure(const std::string& folder, const std::error_code& reason);

private:
    std::mutex mLock;
    std::deque<PlayerNotice> mWaiting;
    bool mSaveFailureTold = false;
};
