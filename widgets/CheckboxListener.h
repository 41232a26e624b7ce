#pragma once

// Hears a check box change state, by the check box's id.
class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;

    virtual void CheckboxChecked(int /*id*/, bool /*checked*/) {}
};
