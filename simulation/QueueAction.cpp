/*
 * Ends a picking order when the player presses outside its buttons. Each press is bracketed:
 * BeforeMouseDown clears mClicked, ButtonPress sets it for a press on the order's own buttons, and
 * AfterMouseDown then removes the order if the flag stayed clear while it listens.
 */
#include "simulation/QueueAction.h"

#include "widgets/WidgetManager.h"

QueueAction::QueueAction(GridManager* owner) : WorkerAction(owner)
{
    mMouseVisible = false;
}

void QueueAction::ButtonPress(int /*id*/)
{
    mClicked = true;
}

void QueueAction::BeforeMouseDown(int /*signedCount*/)
{
    mClicked = false;
}

void QueueAction::AfterMouseDown(int /*signedCount*/)
{
    if (!mClicked && mListening)
        RemoveFromParent();
}

void QueueAction::ListenToClicks(bool listen)
{
    // Asking for the current state does nothing, so the listener is never added twice.
    if (listen == mListening)
        return;
    mListening = listen;
    // Before attaching, only the flag is kept; AttachedToManager registers the listener then.
    if (mWidgetManager == nullptr)
        return;
    if (listen)
        mWidgetManager->AddClickListener(this);
    else
        mWidgetManager->RemoveClickListener(this);
}

void QueueAction::AttachedToManager(WidgetManager* manager)
{
    if (mListening)
        manager->AddClickListener(this);
    WorkerAction::AttachedToManager(manager);
}

void QueueAction::DetachedFromManager(WidgetManager* manager)
{
    manager->RemoveClickListener(this);
    WorkerAction::DetachedFromManager(manager);
}
