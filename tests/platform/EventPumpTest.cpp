/*
 * Checks that EventPump turns SDL events into Windows-style window messages. The fixture starts
 * offscreen video, creates a window, flushes its startup events and builds a pump whose clock
 * reads mNow, so repeats, double clicks and timers depend only on time the test adds. Run advances
 * mNow, pushes each step's event and drains every message produced. Tables of steps with expected
 * messages cover keyboard, mouse and window input. Further tests cover scaled pointer motion,
 * quitting, display changes, timers, and how input, posted messages and timers are ordered.
 */
#include "platform/EventPump.h"

#include "OffscreenVideo.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Lets gtest print a WindowMessage in hex when a comparison fails. lParam is cast to uint32_t so
// that packed negative coordinates print as their bits.
void PrintTo(const WindowMessage& message, std::ostream* out)
{
    *out << std::hex << "{window " << message.window << ", message 0x" << message.message << ", wParam 0x"
         << message.wParam << ", lParam 0x" << static_cast<uint32_t>(message.lParam) << "}";
}

namespace {

using testing_support::ScopedEnvironment;

// The window's place and size; expected wheel positions add the origin, and restore and maximise
// messages carry the size.
constexpr int kWindowX = 10;
constexpr int kWindowY = 20;
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 200;

// Key lParam values: repeat count 1 in the low bits. A repeat adds the previously-down flag, a
// release also adds the transition flag, and Alt adds the context flag.
constexpr int32_t kKeyDown = 1;
constexpr int32_t kKeyRepeat = 1 | KEY_PREVIOUSLY_DOWN;
constexpr int32_t kKeyUp = static_cast<int32_t>(1 | KEY_PREVIOUSLY_DOWN | KEY_TRANSITION_UP);
constexpr int32_t kAltDown = static_cast<int32_t>(1 | KEY_CONTEXT_ALT);
constexpr int32_t kAltUp = static_cast<int32_t>(1 | KEY_CONTEXT_ALT | KEY_PREVIOUSLY_DOWN | KEY_TRANSITION_UP);

// One input event and how long after the previous one it arrives.
struct Step {
    // Added to mNow before the event is pushed.
    uint32_t afterMs;
    SDL_Event event;
};

struct InputCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<WindowMessage> expected;
};

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mVideo.Started()) << SDL_GetError();
        mWindow = SDL_CreateWindow("input", kWindowX, kWindowY, kWindowWidth, kWindowHeight, 0);
        ASSERT_NE(mWindow, nullptr) << SDL_GetError();
        mId = SDL_GetWindowID(mWindow);
        // Pumping and then flushing drops the events from creating the window, so the pump sees
        // only the pushed events.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        mPump = std::make_unique<EventPump>([this] { return mNow; });
    }

    void TearDown() override
    {
        // The pump is released before the window it reports on is destroyed.
        mPump.reset();
        if (mWindow)
            SDL_DestroyWindow(mWindow);
    }

    std::vector<WindowMessage> Drain()
    {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        // Poll returns false once nothing is left, so Drain collects every message available at
        // the current time.
        while (mPump->Poll(message))
            messages.push_back(message);
        return messages;
    }

    std::vector<WindowMessage> Run(const std::vector<Step>& steps)
    {
        std::vector<WindowMessage> messages;
        // Each step is copied because SDL_PushEvent takes a non-const pointer.
        for (Step step : steps) {
            mNow += step.afterMs;
            SDL_PushEvent(&step.event);
            // Draining after every push stamps each message with that step's time, which double
            // clicks and repeats depend on.
            for (const WindowMessage& message : Drain())
                messages.push_back(message);
        }
        return messages;
    }

    SDL_Event Key(bool down, SDL_Keycode key, uint16_t mod = KMOD_NONE, bool repeat = false) const
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = mId;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        // The scancode is looked up from the keycode, as a real key event would carry both.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        return event;
    }

    SDL_Event Text(const char* utf8) const
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = mId;
        // The event is zeroed and one byte is left unwritten, so the text always ends with a
        // terminator.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        return event;
    }

    SDL_Event Button(bool down, uint8_t button, int x, int y) const
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = mId;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    SDL_Event Motion(int x, int y, uint32_t buttons) const
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = mId;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = buttons;
        return event;
    }

    // Motion as SDL reports it while the pointer is held: by how much it moved.
    SDL_Event RelativeMotion(int dx, int dy) const
    {
        SDL_Event event = Motion(0, 0, 0);
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        return event;
    }

    SDL_Event Wheel(float notches, int x, int y, bool flipped = false) const
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = mId;
        // The integer field is truncated, so 0.25 becomes 0; only preciseY keeps the fraction.
        event.wheel.y = static_cast<int>(notches);
        event.wheel.preciseY = notches;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    }

    SDL_Event Window(SDL_WindowEventID kind, int data1 = 0, int data2 = 0) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = mId;
        event.window.event = kind;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    WindowMessage Message(uint32_t message, uint32_t wParam, int32_t lParam) const
    {
        return {mId, message, wParam, lParam};
    }

    std::vector<InputCase> KeyboardCases() const;
    std::vector<InputCase> MouseCases() const;
    std::vector<InputCase> WindowCases() const;

    OffscreenVideo mVideo;
    // Sets SDL_AUDIODRIVER to dummy while the fixture exists.
    ScopedEnvironment mAudioDriver{"SDL_AUDIODRIVER", "dummy"};
    SDL_Window* mWindow = nullptr;
    uint32_t mId = 0;
    // Time moves only through a step's afterMs or direct additions in a test.
    uint32_t mNow = 1000;
    std::unique_ptr<EventPump> mPump;
};

std::vector<InputCase> EventPumpTest::KeyboardCases() const
{
    // A letter maps to its upper-case key code, and its text gives WM_CHAR with lParam 1.
    // Backspace, Tab, Return and Escape give their control character with the key's flags. Only
    // Latin-1 text is typed: é gives 0xE9 and € is dropped. Alt, or F10 alone, makes a system key
    // whose text is not typed, but Ctrl with Alt counts as AltGr. Ctrl with a letter types letter
    // - 'A' + 1 (V gives 22) and drops the text that arrives late. NumLock at the press decides a
    // keypad key, and its release matches.
    return {
        {"letter typed",
         {{0, Key(true, SDLK_a)}, {0, Text("a")}, {0, Key(false, SDLK_a)}},
         {Message(WM_KEYDOWN, 'A', kKeyDown), Message(WM_CHAR, 'a', 1), Message(WM_KEYUP, 'A', kKeyUp)}},
        {"held key repeats",
         {{0, Key(true, SDLK_z)}, {30, Key(true, SDLK_z, KMOD_NONE, true)}},
         {Message(WM_KEYDOWN, 'Z', kKeyDown), Message(WM_KEYDOWN, 'Z', kKeyRepeat)}},
        {"named keys",
         {{0, Key(true, SDLK_7)}, {0, Key(true, SDLK_F5)}, {0, Key(true, SDLK_LEFT)}, {0, Key(true, SDLK_DELETE)},
          {0, Key(true, SDLK_HOME)}, {0, Key(true, SDLK_PAGEDOWN)}, {0, Key(true, SDLK_SPACE)},
          {0, Key(true, SDLK_LSHIFT, KMOD_LSHIFT)}, {0, Key(true, SDLK_RCTRL, KMOD_RCTRL)},
          {0, Key(true, SDLK_KP_4, KMOD_NUM)}, {0, Key(true, SDLK_AUDIOPLAY)}},
         {Message(WM_KEYDOWN, '7', kKeyDown), Message(WM_KEYDOWN, VK_F5, kKeyDown),
          Message(WM_KEYDOWN, VK_LEFT, kKeyDown), Message(WM_KEYDOWN, VK_DELETE, kKeyDown),
          Message(WM_KEYDOWN, VK_HOME, kKeyDown), Message(WM_KEYDOWN, VK_NEXT, kKeyDown),
          Message(WM_KEYDOWN, VK_SPACE, kKeyDown), Message(WM_KEYDOWN, VK_SHIFT, kKeyDown),
          Message(WM_KEYDOWN, VK_CONTROL, kKeyDown), Message(WM_KEYDOWN, VK_NUMPAD0 + 4, kKeyDown)}},
        {"keys that type control characters",
         {{0, Key(true, SDLK_BACKSPACE)}, {0, Key(true, SDLK_TAB)}, {0, Key(true, SDLK_RETURN)},
          {0, Key(true, SDLK_ESCAPE)}},
         {Message(WM_KEYDOWN, VK_BACK, kKeyDown), Message(WM_CHAR, 8, kKeyDown),
          Message(WM_KEYDOWN, VK_TAB, kKeyDown), Message(WM_CHAR, 9, kKeyDown),
          Message(WM_KEYDOWN, VK_RETURN, kKeyDown), Message(WM_CHAR, 13, kKeyDown),
          Message(WM_KEYDOWN, VK_ESCAPE, kKeyDown), Message(WM_CHAR, 27, kKeyDown)}},
        {"Latin-1 letter typed, others dropped",
         {{0, Text("\xC3\xA9\xE2\x82\xAC")}},
         {Message(WM_CHAR, 0xE9, 1)}},
        {"Alt+Enter is a system key and types nothing",
         {{0, Key(true, SDLK_LALT, KMOD_LALT)}, {0, Key(true, SDLK_RETURN, KMOD_LALT)},
          {0, Key(false, SDLK_RETURN, KMOD_LALT)}, {0, Key(false, SDLK_LALT)}},
         {Message(WM_SYSKEYDOWN, VK_MENU, kAltDown), Message(WM_SYSKEYDOWN, VK_RETURN, kAltDown),
          Message(WM_SYSKEYUP, VK_RETURN, kAltUp), Message(WM_SYSKEYUP, VK_MENU, kAltUp)}},
        {"Alt+letter text is not typed",
         {{0, Key(true, SDLK_c, KMOD_LALT)}, {0, Text("c")}, {0, Key(true, SDLK_c)}, {0, Text("c")}},
         {Message(WM_SYSKEYDOWN, 'C', kAltDown), Message(WM_KEYDOWN, 'C', kKeyDown), Message(WM_CHAR, 'c', 1)}},
        {"Alt+F4 is a system key",
         {{0, Key(true, SDLK_F4, KMOD_RALT)}},
         {Message(WM_SYSKEYDOWN, VK_F4, kAltDown)}},
        {"F10 alone is a system key",
         {{0, Key(true, SDLK_F10)}},
         {Message(WM_SYSKEYDOWN, VK_F10, kKeyDown)}},
        {"Ctrl+Alt+D is an ordinary key",
         {{0, Key(true, SDLK_d, KMOD_LCTRL | KMOD_LALT)}},
         {Message(WM_KEYDOWN, 'D', kKeyDown)}},
        {"Ctrl+letter types its control character once, never the letter's text",
         {{0, Key(true, SDLK_LCTRL, KMOD_LCTRL)}, {0, Key(true, SDLK_v, KMOD_LCTRL)}, {0, Text("v")},
          {0, Key(false, SDLK_v, KMOD_LCTRL)}, {0, Key(true, SDLK_c, KMOD_LCTRL)}, {0, Key(true, SDLK_x, KMOD_RCTRL)},
          {0, Key(true, SDLK_a, KMOD_LCTRL)}, {0, Key(true, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT)}, {0, Text("Z")},
          {30, Key(true, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, true)}, {0, Key(false, SDLK_LCTRL)},
          {0, Key(true, SDLK_b)}, {0, Text("b")}},
         {Message(WM_KEYDOWN, VK_CONTROL, kKeyDown), Message(WM_KEYDOWN, 'V', kKeyDown), Message(WM_CHAR, 22, kKeyDown),
          Message(WM_KEYUP, 'V', kKeyUp), Message(WM_KEYDOWN, 'C', kKeyDown), Message(WM_CHAR, 3, kKeyDown),
          Message(WM_KEYDOWN, 'X', kKeyDown), Message(WM_CHAR, 24, kKeyDown), Message(WM_KEYDOWN, 'A', kKeyDown),
          Message(WM_CHAR, 1, kKeyDown), Message(WM_KEYDOWN, 'Z', kKeyDown), Message(WM_CHAR, 26, kKeyDown),
          Message(WM_KEYDOWN, 'Z', kKeyRepeat), Message(WM_CHAR, 26, kKeyRepeat), Message(WM_KEYUP, VK_CONTROL, kKeyUp),
          Message(WM_KEYDOWN, 'B', kKeyDown), Message(WM_CHAR, 'b', 1)}},
        {"Ctrl with another key types nothing",
         {{0, Key(true, SDLK_7, KMOD_LCTRL)}, {0, Text("7")}, {0, Key(true, SDLK_RETURN, KMOD_LCTRL)}},
         {Message(WM_KEYDOWN, '7', kKeyDown), Message(WM_KEYDOWN, VK_RETURN, kKeyDown)}},
        {"text late after Ctrl+letter is not typed, the next key's is",
         {{0, Key(true, SDLK_v, KMOD_LCTRL)}, {0, Key(true, SDLK_LSHIFT, KMOD_LCTRL | KMOD_LSHIFT)}, {0, Text("v")},
          {0, Key(true, 0xE4)}, {0, Text("\xC3\xA4")}},
         {Message(WM_KEYDOWN, 'V', kKeyDown), Message(WM_CHAR, 22, kKeyDown), Message(WM_KEYDOWN, VK_SHIFT, kKeyDown),
          Message(WM_CHAR, 0xE4, 1)}},
        {"AltGr types text with Ctrl held",
         {{0, Key(true, SDLK_q, KMOD_LCTRL | KMOD_RALT)}, {0, Text("@")}, {0, Key(true, SDLK_e, KMOD_LCTRL | KMOD_MODE)},
          {0, Text("\xC3\xA9")}},
         {Message(WM_KEYDOWN, 'Q', kKeyDown), Message(WM_CHAR, '@', 1), Message(WM_KEYDOWN, 'E', kKeyDown),
          Message(WM_CHAR, 0xE9, 1)}},
        {"keypad without NumLock: the keys printed beside the digits",
         {{0, Key(true, SDLK_KP_4)}, {0, Key(true, SDLK_KP_6)}, {0, Key(true, SDLK_KP_8)}, {0, Key(true, SDLK_KP_2)},
          {0, Key(true, SDLK_KP_7)}, {0, Key(true, SDLK_KP_1)}, {0, Key(true, SDLK_KP_9)}, {0, Key(true, SDLK_KP_3)},
          {0, Key(true, SDLK_KP_0)}, {0, Key(true, SDLK_KP_PERIOD)}, {0, Key(true, SDLK_KP_ENTER)},
          {0, Key(true, SDLK_KP_PLUS)}},
         {Message(WM_KEYDOWN, VK_LEFT, kKeyDown), Message(WM_KEYDOWN, VK_RIGHT, kKeyDown),
          Message(WM_KEYDOWN, VK_UP, kKeyDown), Message(WM_KEYDOWN, VK_DOWN, kKeyDown),
          Message(WM_KEYDOWN, VK_HOME, kKeyDown), Message(WM_KEYDOWN, VK_END, kKeyDown),
          Message(WM_KEYDOWN, VK_PRIOR, kKeyDown), Message(WM_KEYDOWN, VK_NEXT, kKeyDown),
          Message(WM_KEYDOWN, VK_INSERT, kKeyDown), Message(WM_KEYDOWN, VK_DELETE, kKeyDown),
          Message(WM_KEYDOWN, VK_RETURN, kKeyDown), Message(WM_CHAR, 13, kKeyDown),
          Message(WM_KEYDOWN, VK_ADD, kKeyDown)}},
        {"keypad with NumLock: number-pad keys typing digits",
         {{0, Key(true, SDLK_KP_4, KMOD_NUM)}, {0, Text("4")}, {0, Key(true, SDLK_KP_7, KMOD_NUM)}, {0, Text("7")},
          {0, Key(true, SDLK_KP_PERIOD, KMOD_NUM)}, {0, Text(".")}},
         {Message(WM_KEYDOWN, VK_NUMPAD0 + 4, kKeyDown), Message(WM_CHAR, '4', 1),
          Message(WM_KEYDOWN, VK_NUMPAD0 + 7, kKeyDown), Message(WM_CHAR, '7', 1),
          Message(WM_KEYDOWN, VK_DECIMAL, kKeyDown), Message(WM_CHAR, '.', 1)}},
        {"a keypad key goes up as the key it went down as, NumLock changed or not",
         {{0, Key(true, SDLK_KP_4)}, {0, Key(true, SDLK_NUMLOCKCLEAR, KMOD_NUM)},
          {0, Key(false, SDLK_NUMLOCKCLEAR, KMOD_NUM)}, {30, Key(true, SDLK_KP_4, KMOD_NUM, true)},
          {0, Key(false, SDLK_KP_4, KMOD_NUM)}, {0, Key(true, SDLK_KP_1, KMOD_NUM)}, {0, Key(false, SDLK_KP_1)}},
         {Message(WM_KEYDOWN, VK_LEFT, kKeyDown), Message(WM_KEYDOWN, VK_NUMLOCK, kKeyDown),
          Message(WM_KEYUP, VK_NUMLOCK, kKeyUp), Message(WM_KEYDOWN, VK_LEFT, kKeyRepeat),
          Message(WM_KEYUP, VK_LEFT, kKeyUp), Message(WM_KEYDOWN, VK_NUMPAD0 + 1, kKeyDown),
          Message(WM_KEYUP, VK_NUMPAD0 + 1, kKeyUp)}},
    };
}

std::vector<InputCase> EventPumpTest::MouseCases() const
{
    const uint8_t left = SDL_BUTTON_LEFT;
    const uint8_t right = SDL_BUTTON_RIGHT;
    // One millisecond past the double-click time and one pixel past its distance, so these cases
    // sit just outside each limit.
    const uint32_t slow = EventPump::kDoubleClickTimeMs + 1;
    const int far = EventPump::kDoubleClickDistance + 1;
    // wParam holds the buttons still down after each event. A second press of the same button,
    // soon enough, near enough and with no other button between, is a double click, and the press
    // after that is single again. Button and motion positions stay relative to the window even
    // when negative. The wheel gives 120 per notch, negated when flipped, so 0.25 gives 30, and
    // its lParam adds the window's origin to the pointer.
    return {
        {"left click",
         {{0, Button(true, left, 10, 20)}, {50, Button(false, left, 10, 20)}},
         {Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 20)), Message(WM_LBUTTONUP, 0, MakeLParam(10, 20))}},
        {"left double click, then a single click again",
         {{0, Button(true, left, 10, 20)}, {50, Button(false, left, 10, 20)}, {100, Button(true, left, 12, 18)},
          {50, Button(false, left, 12, 18)}, {100, Button(true, left, 12, 18)}},
         {Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(10, 20)), Message(WM_LBUTTONUP, 0, MakeLParam(10, 20)),
          Message(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(12, 18)), Message(WM_LBUTTONUP, 0, MakeLParam(12, 18)),
          Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(12, 18))}},
        {"right click and right double click",
         {{0, Button(true, right, 5, 5)}, {10, Button(false, right, 5, 5)}, {400, Button(true, right, 5, 5)}},
         {Message(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(5, 5)), Message(WM_RBUTTONUP, 0, MakeLParam(5, 5)),
          Message(WM_RBUTTONDBLCLK, MK_RBUTTON, MakeLParam(5, 5))}},
        {"second press too late",
         {{0, Button(true, left, 5, 5)}, {10, Button(false, left, 5, 5)}, {slow, Button(true, left, 5, 5)}},
         {Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)), Message(WM_LBUTTONUP, 0, MakeLParam(5, 5)),
          Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5))}},
        {"second press too far",
         {{0, Button(true, left, 5, 5)}, {10, Button(false, left, 5, 5)}, {10, Button(true, left, 5 + far, 5)}},
         {Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)), Message(WM_LBUTTONUP, 0, MakeLParam(5, 5)),
          Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5 + far, 5))}},
        {"another button between the presses",
         {{0, Button(true, left, 5, 5)}, {0, Button(true, right, 5, 5)}, {0, Button(false, right, 5, 5)},
          {0, Button(false, left, 5, 5)}, {10, Button(true, left, 5, 5)}},
         {Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)),
          Message(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MakeLParam(5, 5)),
          Message(WM_RBUTTONUP, MK_LBUTTON, MakeLParam(5, 5)), Message(WM_LBUTTONUP, 0, MakeLParam(5, 5)),
          Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5))}},
        {"drag outside the window",
         {{0, Motion(-5, 7, SDL_BUTTON_LMASK)}},
         {Message(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(-5, 7))}},
        {"wheel notches and a fine step",
         {{0, Wheel(1.0f, 3, 4)}, {0, Wheel(-2.0f, 3, 4)}, {0, Wheel(1.0f, 3, 4, true)}, {0, Wheel(0.25f, 3, 4)}},
         {Message(WM_MOUSEWHEEL, MakeWParam(0, 120), MakeLParam(kWindowX + 3, kWindowY + 4)),
          Message(WM_MOUSEWHEEL, MakeWParam(0, -240), MakeLParam(kWindowX + 3, kWindowY + 4)),
          Message(WM_MOUSEWHEEL, MakeWParam(0, -120), MakeLParam(kWindowX + 3, kWindowY + 4)),
          Message(WM_MOUSEWHEEL, MakeWParam(0, 30), MakeLParam(kWindowX + 3, kWindowY + 4))}},
    };
}

std::vector<InputCase> EventPumpTest::WindowCases() const
{
    // Focus gives WM_ACTIVATEAPP with 0 or 1. Minimising reports size 0, while restoring and
    // maximising report the window's current size. A size change carries the new size, and a move
    // carries the position, keeping its sign.
    return {
        {"focus lost and gained",
         {{0, Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {0, Window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
         {Message(WM_ACTIVATEAPP, 0, 0), Message(WM_ACTIVATEAPP, 1, 0)}},
        {"close box", {{0, Window(SDL_WINDOWEVENT_CLOSE)}}, {Message(WM_CLOSE, 0, 0)}},
        {"minimise and restore",
         {{0, Window(SDL_WINDOWEVENT_MINIMIZED)}, {0, Window(SDL_WINDOWEVENT_RESTORED)}},
         {Message(WM_SIZE, SIZE_MINIMIZED, 0),
          Message(WM_SIZE, SIZE_RESTORED, MakeLParam(kWindowWidth, kWindowHeight))}},
        {"maximise",
         {{0, Window(SDL_WINDOWEVENT_MAXIMIZED)}},
         {Message(WM_SIZE, SIZE_MAXIMIZED, MakeLParam(kWindowWidth, kWindowHeight))}},
        {"resize, move and exposure",
         {{0, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)}, {0, Window(SDL_WINDOWEVENT_MOVED, -8, 30)},
          {0, Window(SDL_WINDOWEVENT_EXPOSED)}},
         {Message(WM_SIZE, SIZE_RESTORED, MakeLParam(640, 480)), Message(WM_MOVE, 0, MakeLParam(-8, 30)),
          Message(WM_PAINT, 0, 0)}},
    };
}

TEST_F(EventPumpTest, TurnsInputIntoWindowMessages)
{
    std::vector<InputCase> cases = KeyboardCases();
    for (std::vector<InputCase> more : {MouseCases(), WindowCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    for (const InputCase& inputCase : cases) {
        SCOPED_TRACE(inputCase.name);
        // A fresh pump for each case keeps click, modifier and keypad state from one case out of
        // the next.
        mPump.reset();
        mPump = std::make_unique<EventPump>([this] { return mNow; });
        EXPECT_EQ(Run(inputCase.steps), inputCase.expected);
    }
}

// The held pointer starts at the middle of the window (the pointer is not
// over it), moves by the desktop's motion times the factor in fractions of a
// pixel, stays within the window, and presses land where it is. Let go, the
// desktop's pointer is reported as it is again.
TEST_F(EventPumpTest, ScaledMotionMovesTheProgramsOwnPointer)
{
    const int middleX = kWindowWidth / 2;
    const int middleY = kWindowHeight / 2;
    ASSERT_TRUE(mPump->ScalePointerMotion(mId, 2.5));
    // At factor 2.5, (4, -2) moves to (170, 95) from the middle (160, 100), and the press lands
    // there. Moving 1000 * 2.5 to the right stops at column 319.
    EXPECT_EQ(Run({{0, RelativeMotion(4, -2)}, {0, Button(true, SDL_BUTTON_LEFT, 1, 1)},
                   {0, RelativeMotion(1000, 0)}, {0, Button(false, SDL_BUTTON_LEFT, 1, 1)}}),
              (std::vector<WindowMessage>{
                  Message(WM_MOUSEMOVE, 0, MakeLParam(middleX + 10, middleY - 5)),
                  Message(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(middleX + 10, middleY - 5)),
                  Message(WM_MOUSEMOVE, 0, MakeLParam(kWindowWidth - 1, middleY - 5)),
                  Message(WM_LBUTTONUP, 0, MakeLParam(kWindowWidth - 1, middleY - 5))}));

    // Four moves of a quarter of a pixel make one.
    ASSERT_TRUE(mPump->ScalePointerMotion(mId, 0.25));
    // The expected columns change after the third quarter-pixel move and again after the fourth.
    std::vector<WindowMessage> slow;
    for (int x : {kWindowWidth - 1, kWindowWidth - 1, kWindowWidth - 2, kWindowWidth - 2})
        slow.push_back(Message(WM_MOUSEMOVE, 0, MakeLParam(x, middleY - 5)));
    EXPECT_EQ(Run({{0, RelativeMotion(-1, 0)}, {0, RelativeMotion(-1, 0)}, {0, RelativeMotion(-1, 0)},
                   {0, RelativeMotion(-1, 0)}}),
              slow);

    // Where the desktop's pointer is put is the desktop's to report.
    ASSERT_TRUE(mPump->ScalePointerMotion(mId, 1.0));
    // Messages caused by letting go of the pointer are discarded, so only the desktop motion is
    // checked.
    Drain();
    EXPECT_EQ(Run({{0, Motion(7, 8, 0)}}), (std::vector<WindowMessage>{Message(WM_MOUSEMOVE, 0, MakeLParam(7, 8))}));
}

TEST_F(EventPumpTest, DesktopQuitRequestEndsTheSession)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting belongs to no window, so the message carries window 0, with wParam 1.
    EXPECT_EQ(Run({{0, quit}}), (std::vector<WindowMessage>{{0, WM_ENDSESSION, 1, 0}}));
}

TEST_F(EventPumpTest, DisplayChangeCarriesTheDesktopSize)
{
    const std::vector<WindowMessage> messages = Run({{0, Window(SDL_WINDOWEVENT_DISPLAY_CHANGED, 0)}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_DISPLAYCHANGE);
    // Width and height of the desktop are packed into the low and high halves of lParam; both are
    // positive.
    EXPECT_GT(LowSigned(static_cast<uint32_t>(messages[0].lParam)), 0);
    EXPECT_GT(HighSigned(static_cast<uint32_t>(messages[0].lParam)), 0);
}

TEST_F(EventPumpTest, TimerFiresEachIntervalOnceEvenWhenLate)
{
    const WindowMessage tick{mId, WM_TIMER, 100, 0};
    // Timer id 100 on this window fires every 10 ms; it is due at +10 ms.
    mPump->SetTimer(mId, 100, 10);
    EXPECT_TRUE(Drain().empty());
    mNow += 9;
    EXPECT_TRUE(Drain().empty());
    mNow += 1;
    EXPECT_EQ(Drain(), std::vector<WindowMessage>{tick});
    // 35 ms late, three intervals have passed, yet only one WM_TIMER is given; missed intervals
    // are not made up.
    mNow += 35;
    EXPECT_EQ(Drain(), std::vector<WindowMessage>{tick});
    mPump->KillTimer(mId, 100);
    mNow += 100;
    EXPECT_TRUE(Drain().empty());
}

TEST_F(EventPumpTest, TimerWaitsBehindInputAndPostedMessagesComeLast)
{
    // Once the timer is due, the key input comes first, then the posted WM_CLOSE, then the timer.
    mPump->SetTimer(mId, 1, 10);
    mNow += 10;
    SDL_Event key = Key(true, SDLK_q);
    SDL_PushEvent(&key);
    mPump->Post({mId, WM_CLOSE, 0, 0});
    EXPECT_EQ(Drain(), (std::vector<WindowMessage>{Message(WM_KEYDOWN, 'Q', kKeyDown), Message(WM_CLOSE, 0, 0),
                                                   Message(WM_TIMER, 1, 0)}));
}

TEST(WindowMessagePacking, CoordinatesKeepTheirSign)
{
    const int32_t packed = MakeLParam(-5, 7);
    // -5 packs into the low half as 0xFFFB and 7 into the high half, giving 0x0007FFFB.
    EXPECT_EQ(static_cast<uint32_t>(packed), 0x0007FFFBu);
    EXPECT_EQ(LowSigned(static_cast<uint32_t>(packed)), -5);
    EXPECT_EQ(HighSigned(static_cast<uint32_t>(packed)), 7);
    // A wheel delta in the high half of wParam reads back with its sign.
    EXPECT_EQ(HighSigned(MakeWParam(0, -120)), -120);
}

} // namespace
} // namespace platform
