#include "platform/Clipboard.h"

#include "OffscreenVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

TEST(Clipboard, Carries8BitTextAsUtf8)
{
    const OffscreenVideo video;
    ASSERT_TRUE(video.Started()) << SDL_GetError();
    EXPECT_TRUE(SetClipboardText("Caf\xE9 au lait"));
    char* shared = SDL_GetClipboardText();
    EXPECT_STREQ(shared, "Caf\xC3\xA9 au lait");
    SDL_free(shared);
    EXPECT_EQ(GetClipboardText(), "Caf\xE9 au lait");

    SDL_SetClipboardText("5 \xE2\x82\xAC");
    EXPECT_EQ(GetClipboardText(), "5 ?");
}

// Once a test has started the platform's video it stays up for the run, so
// this runs in a process of its own, where nothing has.
TEST(Clipboard, WithoutVideoSettingFailsAndReadingGivesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool set = SetClipboardText("lost");
            std::fprintf(stderr, "set %d, read \"%s\"\n", set ? 1 : 0, GetClipboardText().c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "set 0, read \"\"");
}

} // namespace
} // namespace platform
