#pragma once

#include <set>

class RemovalListener;

// The part of a widget that lets one listener learn when the widget leaves
// its container. Whichever of the two goes first unlinks itself from the
// other, so neither is ever left pointing at a destroyed object.
class RemovalWidget {
public:
    RemovalWidget() = default;
    // Leaves its listener's set without telling it.
    virtual ~RemovalWidget();
    RemovalWidget(const RemovalWidget&) = delete;
    RemovalWidget& operator=(const RemovalWidget&) = delete;

    // Called by the carrying widget when it leaves its container: the link
    // ends first, then the listener hears of it, so the listener may delete
    // itself or watch this part again from within WidgetRemoved.
    void TellRemoved(int widgetId);

    RemovalListener* mListener = nullptr;
};

// Watches widgets through their RemovalWidget parts.
class RemovalListener {
public:
    RemovalListener() = default;
    // The watched parts keep living, with no listener.
    virtual ~RemovalListener();
    RemovalListener(const RemovalListener&) = delete;
    RemovalListener& operator=(const RemovalListener&) = delete;

    virtual void WidgetRemoved(int /*widgetId*/) {}

    // Takes the part over from whichever listener watched it before.
    void AddWatchedWidget(RemovalWidget* widget);
    // Ends the link to the part, when it is this listener's.
    void Unwatch(RemovalWidget* widget);

    bool IsWatching(RemovalWidget* widget) const { return mWatchedWidgets.contains(widget); }

private:
    std::set<RemovalWidget*> mWatchedWidgets;
};
