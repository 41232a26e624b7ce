#include "app/ZanduAppBase.h"

#include "widgets/WidgetManager.h"

#include <algorithm>

Widget* ZanduAppBase::GetDialog(int id)
{
    const auto found = mDialogMap.find(id);
    return found == mDialogMap.end() ? nullptr : found->second;
}

void ZanduAppBase::AddDialog(Widget* dialog)
{
    AddDialogWithId(dialog->mId, dialog);
}

void ZanduAppBase::AddDialogWithId(int id, Widget* dialog)
{
    // A dialog added again under its own id is already in place; replacing it
    // would delete the very dialog being added.
    if (GetDialog(id) == dialog)
        return;
    KillDialog(id);
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddChild(dialog);
    if (dialog->IsModal() && dialog->mWidgetManager != nullptr) {
        mWidgetManager->PushModalLayer(dialog);
        ModalOpenHook();
    }
    dialog->DialogAdded();
}

bool ZanduAppBase::KillDialogWidget(Widget* widget)
{
    return KillDialog(widget->mId);
}

bool ZanduAppBase::KillDialog(int id)
{
    return KillDialogEx(id, true, true);
}

bool ZanduAppBase::KillDialogEx(int id, bool remove, bool deleteDialog)
{
    const auto found = mDialogMap.find(id);
    if (found == mDialogMap.end())
        return false;
    Widget* dialog = found->second;
    const auto listed = std::find(mDialogList.begin(), mDialogList.end(), dialog);
    if (listed != mDialogList.end())
        mDialogList.erase(listed);
    mDialogMap.erase(found);
    // The layer comes off while the dialog is still in the tree: a dialog
    // leaving the tree first takes its layer with it without putting the
    // layer below back in force, and the dialog under it would stop being modal.
    if (dialog->IsModal()) {
        ModalCloseHook();
        mWidgetManager->PopModalLayer(dialog);
    }
    if (deleteDialog)
        dialog->mAutoDelete = true;
    if (remove || deleteDialog)
        mWidgetManager->RemoveChild(dialog);
    return true;
}

void ZanduAppBase::KillAllDialogs()
{
    while (!mDialogMap.empty())
        KillDialog(mDialogMap.begin()->first);
}
