#pragma once

#include "widgets/Widget.h"

// A top-level widget that the application shows and kills by id (screens,
// popups). A modal one keeps mouse and focus from the widgets below it.
class Dialog : public Widget {
public:
    virtual bool IsModal() { return mModal; }
    // Called once the dialog is registered and in the widget tree.
    virtual void DialogAdded() {}

    bool mModal = true;
};
