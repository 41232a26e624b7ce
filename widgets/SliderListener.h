#pragma once

// Hears a slider's value, by the slider's id.
class SliderListener {
public:
    virtual ~SliderListener() = default;

    // Follows the value live, during a drag too.
    virtual void SliderChanged(int /*id*/, double /*value*/) {}
    // The user's action that changed the value is over: the place for
    // expensive reactions such as a test sound at the new volume.
    virtual void SliderSettled(int /*id*/, double /*value*/) {}
};
