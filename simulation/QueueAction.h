#pragma once

#include "simulation/WorkerAction.h"
#include "widgets/ClickListener.h"

// An order that offers the player buttons to pick grid items with. A press
// anywhere but on one of its own buttons ends it, while it listens to
// presses.
class QueueAction : public WorkerAction, public ClickListener {
public:
    explicit QueueAction(GridManager* owner);

    bool IsListeningToClicks() const { return mListening; }

    // One of the order's buttons was pressed.
    void ButtonPress(int id) override;
    using WorkerAction::ButtonPress;
    void BeforeMouseDown(int signedCount) override;
    void AfterMouseDown(int signedCount) override;

    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Whether a press elsewhere ends the order.
    void ListenToClicks(bool listen);

private:
    bool mClicked = true;
    bool mListening = true;
};
