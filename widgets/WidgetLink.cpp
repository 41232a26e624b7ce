/*
 * Keeps the widget's list of links that name it in step with what this link names, and leaves that
 * list when the link is destroyed.
 */
#include "widgets/WidgetLink.h"

#include "widgets/Widget.h"

#include <algorithm>

WidgetLink::~WidgetLink()
{
    *this = nullptr;
}

WidgetLink& WidgetLink::operator=(Widget* widget)
{
    if (widget == mWidget)
        return *this;
    if (mWidget != nullptr)
        std::erase(mWidget->mLinksHere, this);
    mWidget = widget;
    if (mWidget != nullptr)
        mWidget->mLinksHere.push_back(this);
    return *this;
}
