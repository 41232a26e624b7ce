#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace testing_support {

// Where the game's screens put what a player clicks, in its window's 1280 x 720.
struct ScreenPoint {
    int x;
    int y;
};
// A click there ends an intro screen and does nothing on the title.
constexpr ScreenPoint kIntroSkip{20, 20};
// Where the pointer rests while a button is watched: over no button.
constexpr ScreenPoint kPointerAway{20, 20};
constexpr ScreenPoint kTitlePlay{640, 553};
constexpr ScreenPoint kNameOk{728, 367};
constexpr ScreenPoint kMainMenuPlay{640, 244};
constexpr ScreenPoint kTimedMode{510, 490};
constexpr ScreenPoint kLevelSelectPlay{1130, 660};
constexpr ScreenPoint kLevelIntroPlay{880, 598};
constexpr ScreenPoint kLevelOptions{1220, 648};
constexpr ScreenPoint kOptionsDone{830, 492};

// The game's window on an X display, driven through xdotool as a player
// drives it: a button is clicked once it shows (it lights up under the
// pointer, read back from the window). Each wait ends at a limit that only
// a hang meets. Its own connection to the display closes with it, so it
// goes before the display does.
class GameDriver {
public:
    // The display's name (":N"); xdotool runs apart from the tester's
    // session, its home and XDG folders in the user folder (see RunProgram).
    GameDriver(std::string display, std::filesystem::path userFolder);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Waits for the process's window to show; false when it never did.
    bool FindWindow(pid_t process);
    // Waits for the process's window, gives it the keyboard and clicks the
    // intro's screens (the logo and the splashes) away until the title's
    // play shows; false when either never did.
    bool ReachTitle(pid_t process);
    // Waits until the button at the point shows: with the pointer on it, it
    // is drawn otherwise than with the pointer away while the rest holds
    // still. Between tries, what is asked meanwhile is done. The pointer is
    // left away from it.
    bool WaitForButton(ScreenPoint point, const std::function<void()>& meanwhile = {});
    // Clicks the button at the point once it shows; false, said on standard
    // error with its name, when it never did.
    bool ClickButton(ScreenPoint point, const char* name);
    void Click(ScreenPoint point);
    // Typed and ended with Enter.
    void Type(const std::string& text);
    // Keys pressed together, as xdotool names them ("ctrl+alt+d").
    void PressKeys(const std::string& keys);
    void Focus();
    // The keyboard focus to the root window: the game's window loses it.
    void FocusElsewhere();
    // Unmapped, as a window manager iconifies it.
    void Minimise();
    // Destroyed by the driver's own connection, as another program may.
    void CloseElsewhere();

private:
    std::string Run(const std::vector<std::string>& command);
    std::vector<unsigned long> PatchWithPointerAt(ScreenPoint pointer, ScreenPoint patch);
    std::vector<unsigned long> PatchBeside(ScreenPoint point);

    std::string mDisplayName;
    std::filesystem::path mUserFolder;
    std::string mWindow;
    _XDisplay* mConnection;
};

} // namespace testing_support
