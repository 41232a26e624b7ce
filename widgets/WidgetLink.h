#pragma once

class Widget;

// Names a widget without owning it, as a tab neighbour does. When the widget
// is destroyed every link naming it reads null, so nothing follows it into
// freed memory.
class WidgetLink {
public:
    WidgetLink() = default;
    ~WidgetLink();
    WidgetLink(const WidgetLink&) = delete;
    WidgetLink& operator=(const WidgetLink&) = delete;

    WidgetLink& operator=(Widget* widget);
    Widget* Get() const { return mWidget; }

private:
    friend class Widget;

    Widget* mWidget = nullptr;
};
