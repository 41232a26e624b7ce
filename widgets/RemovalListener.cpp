/*
 * Keeps a two-way link between a watched widget part and at most one listener. Each side clears
 * the other's pointer or set entry when destroyed, and a removal notice ends the link before the
 * listener hears.
 */
#include "widgets/RemovalListener.h"

RemovalWidget::~RemovalWidget()
{
    if (mListener != nullptr)
        mListener->Unwatch(this);
}

void RemovalWidget::TellRemoved(int widgetId)
{
    // Copied first because Unwatch clears mListener.
    RemovalListener* listener = mListener;
    if (listener == nullptr)
        return;
    listener->Unwatch(this);
    listener->WidgetRemoved(widgetId);
}

RemovalListener::~RemovalListener()
{
    for (RemovalWidget* widget : mWatchedWidgets)
        widget->mListener = nullptr;
}

void RemovalListener::AddWatchedWidget(RemovalWidget* widget)
{
    if (widget->mListener == this)
        return;
    if (widget->mListener != nullptr)
        widget->mListener->Unwatch(widget);
    widget->mListener = this;
    mWatchedWidgets.insert(widget);
}

void RemovalListener::Unwatch(RemovalWidget* widget)
{
    if (widget->mListener != this)
        return;
    mWatchedWidgets.erase(widget);
    widget->mListener = nullptr;
}
