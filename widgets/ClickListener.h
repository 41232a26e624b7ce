#pragma once

// Told around every press that reaches the widget manager.
class ClickListener {
public:
    virtual ~ClickListener() = default;

    virtual void BeforeMouseDown(int /*signedCount*/) {}
    virtual void AfterMouseDown(int /*signedCount*/) {}
};
