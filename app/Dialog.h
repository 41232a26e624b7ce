#pragma once

#include "widgets/Widget.h"

// A plain widget shown as a dialog of the application, modal unless told
// otherwise. Screens and popups are dialogs of their own kind (menus).
class Dialog : public Widget {
public:
    bool IsModal() override { return mModal; }

    bool mModal = true;
};
