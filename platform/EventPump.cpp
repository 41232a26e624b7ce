#include "platform/EventPump.h"

#include "platform/CloseSignals.h"
#include "platform/Text8.h"
#include "platform/MessageBox.h"
#include "platform/Video.h"
#include "platform/VirtualKeyMap.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace platform {
namespace {

struct Timer {
    uint32_t window;
    uint32_t id;
    uint32_t interval;
    uint32_t due;
};

// The last button press, to tell a double click from two single ones.
struct Press {
    bool valid = false;
    uint8_t button = 0;
    uint32_t tick = 0;
    int x = 0;
    int y = 0;
    bool wasDoubleClick = false;
};

struct ButtonMessages {
    uint32_t down;
    uint32_t up;
    uint32_t doubleClick;
    uint32_t heldFlag;
};

bool FindButtonMessages(uint8_t button, ButtonMessages& messages)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        messages = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
        return true;
    case SDL_BUTTON_RIGHT:
        messages = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
        return true;
    case SDL_BUTTON_MIDDLE:
        messages = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
        return true;
    default:
        return false;
    }
}

uint32_t ButtonFlagsFromState(uint32_t state)
{
    uint32_t flags = 0;
    if (state & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    return flags;
}

uint32_t ModifierFlags()
{
    const SDL_Keymod mod = SDL_GetModState();
    uint32_t flags = 0;
    if (mod & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

bool IsMaximized(uint32_t window)
{
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window);
    return sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MAXIMIZED);
}

bool IsDue(uint32_t now, uint32_t due)
{
    return static_cast<int32_t>(now - due) >= 0;
}

// A window inside another program's is never the active one: the keyboard
// moving in and out of it is its host's business.
bool IsEmbedded(uint32_t window)
{
    const Window* found = Window::FromId(window);
    return found && found->IsEmbedded();
}

void ClientSize(uint32_t window, int& width, int& height)
{
    if (const Window* found = Window::FromId(window))
        found->DrawableSize(&width, &height);
    else if (SDL_Window* sdlWindow = SDL_GetWindowFromID(window))
        SDL_GetWindowSize(sdlWindow, &width, &height);
}

// Keys that also type a control character, as the desktop the program was
// written for produces them.
bool TypesControlCharacter(uint32_t virtualKey)
{
    return virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE;
}

// What a letter types with Control: Ctrl+A is 1, ..., Ctrl+Z is 26.
uint32_t ControlCharacterOfLetter(uint32_t virtualKey)
{
    return virtualKey >= 'A' && virtualKey <= 'Z' ? virtualKey - 'A' + 1 : 0;
}

// Keys held for others: pressing one types nothing of its own.
bool IsModifier(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

} // namespace

// The main loop polls several times a frame; asking the display server each
// time costs a handful of system calls for nothing new. Its events are taken
// in at most this often (real time: it is no part of game time); events
// already in SDL's queue, such as those pushed to it, are taken at once.
constexpr auto kDesktopPollInterval = std::chrono::milliseconds(1);

// The pointer while its motion over a window is scaled: the program's own
// position, kept in fractions of a pixel so slow motion adds up.
struct ScaledPointer {
    uint32_t window = 0;
    double factor = 1.0;
    double x = 0;
    double y = 0;
};

struct EventPump::Impl {
    TickSource ticks;
    ScaledPointer scaled;
    std::deque<WindowMessage> queue;
    std::chrono::steady_clock::time_point lastDesktopPoll;
    std::vector<Timer> timers;
    Press lastPress;
    uint32_t heldButtons = 0;
    // The text SDL sends after the last key press is not typed: the press
    // was an Alt combination (a menu accelerator) or had Control held (a
    // letter's character went with its key; some layouts and input methods
    // send the letter as text all the same).
    bool textRefused = false;
    // The virtual key each held key went down as, by scancode: it goes up as
    // the same key, though NumLock changed in between.
    std::array<uint32_t, SDL_NUM_SCANCODES> heldKeys{};

    void Translate(const SDL_Event& event);
    void TranslateKey(const SDL_KeyboardEvent& key);
    uint32_t VirtualKeyOf(const SDL_KeyboardEvent& key);
    void TranslateText(const SDL_TextInputEvent& text);
    void TranslateMotion(const SDL_MouseMotionEvent& motion);
    void TranslateButton(const SDL_MouseButtonEvent& button);
    void TranslateWheel(const SDL_MouseWheelEvent& wheel);
    void TranslateWindow(const SDL_WindowEvent& window);
    void QueueSize(uint32_t window, uint32_t kind);
    void QueueDisplayChange(uint32_t window);
    // Where a pointer event over the window is: SDL's position, or the
    // program's own while the motion there is scaled.
    void Locate(uint32_t window, int& x, int& y) const;
    void MoveScaledPointer(int dx, int dy);
    bool HoldPointer(uint32_t window);
    void ReleasePointer();
    bool IsDoubleClick(uint8_t button, int x, int y);
    bool TakeDueTimer(WindowMessage& message);
    bool TakeSdlEvent(SDL_Event& event);
    void Queue(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam)
    {
        queue.push_back({window, message, wParam, lParam});
    }
    // The session ends: the video library's quit, or a close signal.
    void QueueCloseRequest() { Queue(0, WM_ENDSESSION, 1, 0); }
};

void EventPump::Impl::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text);
        break;
    case SDL_MOUSEMOTION:
        TranslateMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindow(event.window);
        break;
    case SDL_DISPLAYEVENT:
        QueueDisplayChange(0);
        break;
    case SDL_QUIT:
        QueueCloseRequest();
        break;
    default:
        break;
    }
}

uint32_t EventPump::Impl::VirtualKeyOf(const SDL_KeyboardEvent& key)
{
    const SDL_Scancode scancode = key.keysym.scancode;
    const bool known = scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES;
    const bool pressed = key.type == SDL_KEYDOWN && !key.repeat;
    // A key seen only going up (it was down before the window had the
    // keyboard) reads as it would now.
    uint32_t virtualKey = known && !pressed ? heldKeys[scancode] : 0;
    if (virtualKey == 0)
        virtualKey = VirtualKeyFromKeycode(key.keysym.sym, (key.keysym.mod & KMOD_NUM) != 0);
    if (known)
        heldKeys[scancode] = key.type == SDL_KEYDOWN ? virtualKey : 0;
    return virtualKey;
}

void EventPump::Impl::TranslateKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    const uint32_t virtualKey = VirtualKeyOf(key);
    const bool alt = (key.keysym.mod & KMOD_ALT) || virtualKey == VK_MENU;
    const bool altGr = key.keysym.mod & KMOD_MODE;
    const bool control = key.keysym.mod & KMOD_CTRL;
    // With Control held Alt combinations are ordinary keys (AltGr types text).
    const bool system = !control && (alt || virtualKey == VK_F10);
    // With Control and no Alt a key types no text, a letter its control
    // character; SDL may send the letter as text all the same.
    const bool controlAlone = control && !alt && !altGr;
    if (down && !IsModifier(key.keysym.sym))
        textRefused = system || controlAlone;
    if (virtualKey == 0)
        return;
    uint32_t flags = 1; // repeat count
    if (system && alt)
        flags |= KEY_CONTEXT_ALT;
    if (!down || key.repeat)
        flags |= KEY_PREVIOUSLY_DOWN;
    if (!down)
        flags |= KEY_TRANSITION_UP;
    const auto lParam = static_cast<int32_t>(flags);

    if (!down) {
        Queue(key.windowID, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, lParam);
        return;
    }
    Queue(key.windowID, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, lParam);
    if (controlAlone && ControlCharacterOfLetter(virtualKey) != 0)
        Queue(key.windowID, WM_CHAR, ControlCharacterOfLetter(virtualKey), lParam);
    else if (!alt && !control && TypesControlCharacter(virtualKey))
        Queue(key.windowID, WM_CHAR, virtualKey, lParam);
}

void EventPump::Impl::TranslateText(const SDL_TextInputEvent& text)
{
    if (textRefused)
        return;
    for (char c : Utf8ToLatin1(text.text, std::nullopt))
        Queue(text.windowID, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void EventPump::Impl::Locate(uint32_t window, int& x, int& y) const
{
    if (window != scaled.window)
        return;
    x = static_cast<int>(std::lround(scaled.x));
    y = static_cast<int>(std::lround(scaled.y));
}

void EventPump::Impl::MoveScaledPointer(int dx, int dy)
{
    int width = 1;
    int height = 1;
    ClientSize(scaled.window, width, height);
    scaled.x = std::clamp(scaled.x + dx * scaled.factor, 0.0, std::max(0.0, width - 1.0));
    scaled.y = std::clamp(scaled.y + dy * scaled.factor, 0.0, std::max(0.0, height - 1.0));
}

void EventPump::Impl::TranslateMotion(const SDL_MouseMotionEvent& motion)
{
    heldButtons = ButtonFlagsFromState(motion.state);
    int x = motion.x;
    int y = motion.y;
    if (motion.windowID == scaled.window)
        MoveScaledPointer(motion.xrel, motion.yrel);
    Locate(motion.windowID, x, y);
    Queue(motion.windowID, WM_MOUSEMOVE, heldButtons | ModifierFlags(), MakeLParam(x, y));
}

void EventPump::Impl::TranslateButton(const SDL_MouseButtonEvent& button)
{
    ButtonMessages messages;
    if (!FindButtonMessages(button.button, messages))
        return;
    int x = button.x;
    int y = button.y;
    Locate(button.windowID, x, y);
    const int32_t position = MakeLParam(x, y);
    if (button.type == SDL_MOUSEBUTTONUP) {
        heldButtons &= ~messages.heldFlag;
        Queue(button.windowID, messages.up, heldButtons | ModifierFlags(), position);
        return;
    }
    heldButtons |= messages.heldFlag;
    const uint32_t message = IsDoubleClick(button.button, x, y) ? messages.doubleClick : messages.down;
    Queue(button.windowID, message, heldButtons | ModifierFlags(), position);
}

bool EventPump::Impl::IsDoubleClick(uint8_t button, int x, int y)
{
    const uint32_t now = ticks();
    const bool isDouble = lastPress.valid && !lastPress.wasDoubleClick && lastPress.button == button &&
                          now - lastPress.tick <= kDoubleClickTimeMs &&
                          std::abs(x - lastPress.x) <= kDoubleClickDistance &&
                          std::abs(y - lastPress.y) <= kDoubleClickDistance;
    lastPress = {true, button, now, x, y, isDouble};
    return isDouble;
}

void EventPump::Impl::TranslateWheel(const SDL_MouseWheelEvent& wheel)
{
    float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    const auto delta = static_cast<int>(std::lround(notches * WHEEL_DELTA));
    // The wheel message carries the pointer's position on the screen.
    int windowX = 0;
    int windowY = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(wheel.windowID))
        SDL_GetWindowPosition(window, &windowX, &windowY);
    int x = wheel.mouseX;
    int y = wheel.mouseY;
    Locate(wheel.windowID, x, y);
    Queue(wheel.windowID, WM_MOUSEWHEEL, MakeWParam(static_cast<int>(heldButtons | ModifierFlags()), delta),
          MakeLParam(windowX + x, windowY + y));
}

void EventPump::Impl::TranslateWindow(const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        Queue(window.windowID, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        Queue(window.windowID, WM_MOVE, 0, MakeLParam(window.data1, window.data2));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Queue(window.windowID, WM_SIZE, IsMaximized(window.windowID) ? SIZE_MAXIMIZED : SIZE_RESTORED,
              MakeLParam(window.data1, window.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Queue(window.windowID, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        QueueSize(window.windowID, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        QueueSize(window.windowID, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!IsEmbedded(window.windowID))
            Queue(window.windowID, WM_ACTIVATEAPP, window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Queue(window.windowID, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        QueueDisplayChange(window.windowID);
        break;
    default:
        break;
    }
}

void EventPump::Impl::QueueSize(uint32_t window, uint32_t kind)
{
    int width = 0;
    int height = 0;
    if (SDL_Window* sdlWindow = SDL_GetWindowFromID(window))
        SDL_GetWindowSize(sdlWindow, &width, &height);
    Queue(window, WM_SIZE, kind, MakeLParam(width, height));
}

void EventPump::Impl::QueueDisplayChange(uint32_t window)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        mode = {};
    Queue(window, WM_DISPLAYCHANGE, SDL_BITSPERPIXEL(mode.format), MakeLParam(mode.w, mode.h));
}

bool EventPump::Impl::TakeDueTimer(WindowMessage& message)
{
    const uint32_t now = ticks();
    for (Timer& timer : timers) {
        if (IsDue(now, timer.due)) {
            timer.due = now + timer.interval;
            message = {timer.window, WM_TIMER, timer.id, 0};
            return true;
        }
    }
    return false;
}

EventPump::EventPump(TickSource ticks)
    : mImpl(std::make_unique<Impl>())
{
    mImpl->ticks = ticks ? std::move(ticks) : TickSource([] { return SDL_GetTicks(); });
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Closing the window is a request the program may decline; it must not
    // also end the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A held pointer reports the desktop's own motion, with its speed and
    // acceleration, rather than the device's raw counts: a scale of 1 then
    // moves as the desktop does.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
    BeginServingMessageBoxes();
}

EventPump::~EventPump()
{
    mImpl->ReleasePointer();
    EndServingMessageBoxes();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool EventPump::Impl::TakeSdlEvent(SDL_Event& event)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDesktopPoll >= kDesktopPollInterval) {
        lastDesktopPoll = now;
        SDL_PumpEvents();
    }
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool EventPump::Poll(WindowMessage& message)
{
    ServeMessageBoxes();
    if (TakeCloseSignal())
        mImpl->QueueCloseRequest();
    SDL_Event event;
    while (mImpl->queue.empty() && mImpl->TakeSdlEvent(event))
        mImpl->Translate(event);
    if (mImpl->queue.empty())
        return mImpl->TakeDueTimer(message);
    message = mImpl->queue.front();
    mImpl->queue.pop_front();
    return true;
}

void EventPump::WaitAtMost(uint32_t milliseconds)
{
    if (!mImpl->queue.empty())
        return;
    // Drivers without a display connection to wait on would have SDL poll
    // every millisecond instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool canWait = driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    if (!canWait) {
        SDL_Delay(milliseconds);
        return;
    }
    // The event stays in SDL's queue for the next poll.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
}

void EventPump::Post(const WindowMessage& message)
{
    // Behind everything that arrived before it, as a posted message is.
    SDL_Event event;
    while (SDL_PollEvent(&event))
        mImpl->Translate(event);
    mImpl->queue.push_back(message);
}

void EventPump::SetTimer(uint32_t window, uint32_t id, uint32_t intervalMs)
{
    KillTimer(window, id);
    mImpl->timers.push_back({window, id, intervalMs, mImpl->ticks() + intervalMs});
}

void EventPump::KillTimer(uint32_t window, uint32_t id)
{
    std::erase_if(mImpl->timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

bool EventPump::Impl::HoldPointer(uint32_t window)
{
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window);
    if (!sdlWindow)
        return false;
    int x = 0;
    int y = 0;
    ClientSize(window, x, y);
    x /= 2;
    y /= 2;
    if (SDL_GetMouseFocus() == sdlWindow)
        SDL_GetMouseState(&x, &y);
    // Without a desktop there is no pointer of its own to hold.
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0 && HasDesktop())
        return false;
    scaled.x = x;
    scaled.y = y;
    return true;
}

void EventPump::Impl::ReleasePointer()
{
    if (scaled.window == 0)
        return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (SDL_Window* window = SDL_GetWindowFromID(scaled.window))
        SDL_WarpMouseInWindow(window, static_cast<int>(std::lround(scaled.x)), static_cast<int>(std::lround(scaled.y)));
    scaled = {};
}

bool EventPump::ScalePointerMotion(uint32_t window, double factor)
{
    if (factor == 1.0) {
        mImpl->ReleasePointer();
        return true;
    }
    if (window != mImpl->scaled.window) {
        mImpl->ReleasePointer();
        if (!mImpl->HoldPointer(window))
            return false;
    }
    mImpl->scaled.window = window;
    mImpl->scaled.factor = factor;
    return true;
}

bool CaptureMouse(bool capture)
{
    return SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE) == 0;
}

PointerState QueryPointer(uint32_t window)
{
    PointerState state;
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window);
    if (!sdlWindow)
        return state;
    if (SDL_GetMouseFocus() == sdlWindow) {
        SDL_GetMouseState(&state.x, &state.y);
        state.overWindow = true;
        return state;
    }
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(sdlWindow, &windowX, &windowY);
    SDL_GetGlobalMouseState(&state.x, &state.y);
    state.x -= windowX;
    state.y -= windowY;
    return state;
}

} // namespace platform
