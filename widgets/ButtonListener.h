#pragma once

// Hears a button's presses, clicks, holds and hover changes by its id.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    // The click count is signed: left positive (2 for a double click), right negative, middle 0.
    virtual void ButtonPress(int id, int /*clickCount*/) { ButtonPress(id); }
    virtual void ButtonPress(int /*id*/) {}
    virtual void ButtonClick(int /*id*/) {}
    virtual void ButtonHeld(int /*id*/) {}
    virtual void ButtonHoverBegin(int /*id*/) {}
    virtual void ButtonHoverEnd(int /*id*/) {}
    virtual void ButtonHoverMove(int /*id*/, int /*x*/, int /*y*/) {}
};
