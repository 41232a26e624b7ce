#pragma once

#include "widgets/RemovalListener.h"

#include <functional>
#include <vector>

// Writes down the ids of the widgets it is told have gone, and runs
// mOnRemoved, when set, after each.
class RecordingRemovalListener : public RemovalListener {
public:
    void WidgetRemoved(int widgetId) override
    {
        mRemoved.push_back(widgetId);
        if (mOnRemoved)
            mOnRemoved();
    }

    std::vector<int> mRemoved;
    std::function<void()> mOnRemoved;
};
