/*
 * Swaps itself in for the published pack while it lives, passes every call through to it, and
 * delays one file open per arming when the open comes from a thread other than the creator.
 */
#include "tests/content/SlowedPak.h"

#include "resources/PakClient.h"

namespace testing_support {

SlowedPak::SlowedPak(std::chrono::milliseconds delay)
    : mPak(FindPakInterface()), mOwner(std::this_thread::get_id()), mDelay(delay)
{
    WithdrawPakInterface(mPak);
    PublishPakInterface(this);
}

SlowedPak::~SlowedPak()
{
    WithdrawPakInterface(this);
    PublishPakInterface(mPak);
}

PakFile* SlowedPak::FOpen(const std::string& fileName, const char* mode)
{
    // The owner check comes first, so the creating thread never consumes the arming, and exchange
    // disarms atomically, so only one other thread's open waits per Arm.
    if (std::this_thread::get_id() != mOwner && mArmed.exchange(false))
        std::this_thread::sleep_for(mDelay);
    return mPak->FOpen(fileName, mode);
}

} // namespace testing_support
