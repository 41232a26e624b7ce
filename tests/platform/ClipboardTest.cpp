#include "platform/Clipboard.h"

#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing_support::ScopedEnvironment;

TEST(Clipboard, Carries8BitTextAsUtf8)
{
    ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(SetClipboardText("Caf\xE9 au lait"));
    char* shared = SDL_GetClipboardText();
    EXPECT_STREQ(shared, "Caf\xC3\xA9 au lait");
    SDL_free(shared);
    EXPECT_EQ(GetClipboardText(), "Caf\xE9 au lait");

    SDL_SetClipboardText("5 \xE2\x82\xAC");
    EXPECT_EQ(GetClipboardText(), "5 ?");
    SDL_Quit();
}

TEST(Clipboard, WithoutVideoSettingFailsAndReadingGivesNothing)
{
    SDL_Quit();
    EXPECT_FALSE(SetClipboardText("lost"));
    EXPECT_EQ(GetClipboardText(), "");
}

} // namespace
} // namespace platform
