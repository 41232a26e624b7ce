/*
 * Logs each distinct problem message once, up to a cap, and keeps the messages in order for
 * LogReported to repeat. New messages are also passed to an observer.
 */
#include "app/ProblemLog.h"

#include <utility>

#include "app/Log.h"
#include "platform/DebugOutput.h"

void ProblemLog::Report(const std::string& message)
{
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(mLock);
        // Repeats are dropped, and so is every message once kMaxRemembered are held.
        if (mReported.count(message) != 0 || mReported.size() >= kMaxRemembered)
            return;
        mReported.insert(message);
        mInOrder.push_back(message);
        // The observer is copied under the lock and called after it is released.
        observer = mObserver;
    }
    LogMessage(message, true);
    if (mEchoToDebugOutput)
        platform::DebugOutput(message + "\n");
    if (observer)
        observer(message);
}

void ProblemLog::LogReported() const
{
    std::lock_guard lock(mLock);
    for (const std::string& message : mInOrder)
        LogMessage(message, true);
}

void ProblemLog::SetObserver(std::function<void(const std::string&)> observer)
{
    std::lock_guard lock(mLock);
    mObserver = std::move(observer);
}

void ProblemLog::Forget()
{
    std::lock_guard lock(mLock);
    mReported.clear();
    mInOrder.clear();
}
