/*
 * Runs message boxes under SDL's offscreen video driver, where no box can be drawn. The text goes
 * to stderr as "title: message" in UTF-8 and the answer is IDOK. A box asked for on another thread
 * is shown only when the thread that owns the event pump polls, so the asking thread blocks until
 * then.
 */
#include "platform/MessageBox.h"

#include "platform/EventPump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

using testing_support::ScopedEnvironment;

class MessageBoxTest : public ::testing::Test {
protected:
    // Set for each test before its body runs, so no box tries to reach a real display.
    ScopedEnvironment mVideoDriver{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_F(MessageBoxTest, WithoutADisplayTheBoxGoesToStderrAsUtf8)
{
    testing::internal::CaptureStderr();
    // The message holds a Latin-1 byte, and stderr must receive its two-byte UTF-8 form.
    const int answer = ShowMessageBox("FATAL ERROR", "Invalid command line parameter: -caf\xE9", MessageBoxIcon::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FATAL ERROR: Invalid command line parameter: -caf\xC3\xA9\n");
    EXPECT_EQ(answer, IDOK);
}

TEST_F(MessageBoxTest, BoxOfAnotherThreadIsShownWhenThePumpPolls)
{
    EventPump pump([] { return 0u; });
    std::atomic<bool> answered = false;
    testing::internal::CaptureStderr();
    std::thread loader([&] {
        EXPECT_EQ(ShowMessageBox("Error", "Can't find bass.dll.", MessageBoxIcon::Error), IDOK);
        answered = true;
    });
    // The loader waits for the pump's thread to show its box.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // After 100 ms without a poll, the loader must still be blocked inside ShowMessageBox.
    EXPECT_FALSE(answered);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls until the loader returns, but stops after ten seconds so the loop cannot run forever.
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        WindowMessage message;
        pump.Poll(message);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loader.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Can't find bass.dll.\n");
}

} // namespace
} // namespace platform
