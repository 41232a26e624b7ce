#include "app/ZanduAppBase.h"

#include "app/Dialog.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

Dialog* ZanduAppBase::GetDialog(int id)
{
    const auto found = mDialogMap.find(id);
    return found == mDialogMap.end() ? nullptr : found->second;
}

void ZanduAppBase::AddDialog(Dialog* dialog)
{
    AddDialogWithId(dialog->mId, dialog);
}

void ZanduAppBase::AddDialogWithId(int id, Dialog* dialog)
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
    Dialog* dialog = found->second;
    const auto listed = std::find(mDialogList.begin(), mDialogList.end(), dialog);
    if (listed != mDialogList.end())
        mDialogList.erase(listed);
    mDialogMap.erase(found);
    if (deleteDialog)
        dialog->mAutoDelete = true;
    if (remove || deleteDialog)
        mWidgetManager->RemoveChild(dialog);
    if (dialog->IsModal()) {
        ModalCloseHook();
        mWidgetManager->PopModalLayer(dialog);
    }
    return true;
}
