#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Problems the program goes on after (a script command that finds nothing, a
// missing image, a damaged font): each distinct text is logged once, however
// often it is met. Safe from any thread.
class ProblemLog {
public:
    // Also writes each new text to the debug output, where a developer sees
    // it whether or not the game log is on.
    explicit ProblemLog(bool echoToDebugOutput = false) : mEchoToDebugOutput(echoToDebugOutput) {}

    void Report(const std::string& message);
    // Logs every text reported so far once more: for problems met before the
    // log was opened.
    void LogReported() const;
    // Also hands every new text to the observer; an empty function removes
    // it. For tests and tools.
    void SetObserver(std::function<void(const std::string&)> observer);
    // Every text may be reported again. For tests.
    void Forget();

private:
    // Enough to tell every fault of a content set once, without letting data
    // that makes up new names grow the set without end.
    static constexpr std::size_t kMaxRemembered = 1000;

    const bool mEchoToDebugOutput;
    mutable std::mutex mLock;
    std::set<std::string> mReported;
    std::vector<std::string> mInOrder;
    std::function<void(const std::string&)> mObserver;
};
