#include "simulation/Person.h"

#include <algorithm>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "resources/ConstantTables.h"
#include "simulation/GridItem.h"
#include "simulation/GridTransform.h"

Person::Person(std::string kindName, CellPoint cell)
    : AnimationWidget("", 0, 0, false),
      mCell(cell),
      mPersonOffsetY(LookupIntConstant("person_offset_y")),
      mKindName(std::move(kindName)),
      mCountsMiles(mKindName != "customer")
{
    LogMessage(StrFormat("Created person %s at %s", mKindName.c_str(), FormatAddress(this).c_str()), true);
}

Person::~Person()
{
    UnlinkAll();
}

CellPoint Person::GetCell() const
{
    const float footY = mY + 0.5f * (1 - mScaleY) * mHeight + static_cast<int>(mScaleY * mHeight) - mPersonOffsetY;
    return ScreenToGrid(mX + mWidth * 0.5f, footY);
}

void Person::AttachToItem(GridItem* item)
{
    if (item == nullptr || IsLinkedTo(item))
        return;
    mLinkedItems.push_back(item);
    item->AddVisitor(this);
}

void Person::DetachFromItem(GridItem* item)
{
    auto found = std::find(mLinkedItems.begin(), mLinkedItems.end(), item);
    if (found == mLinkedItems.end())
        return;
    mLinkedItems.erase(found);
    item->RemoveVisitor(this);
}

bool Person::IsLinkedTo(const GridItem* item) const
{
    return std::find(mLinkedItems.begin(), mLinkedItems.end(), item) != mLinkedItems.end();
}

void Person::DropLink(GridItem* item)
{
    auto found = std::find(mLinkedItems.begin(), mLinkedItems.end(), item);
    if (found != mLinkedItems.end())
        mLinkedItems.erase(found);
    if (GetTarget() == item)
        mTarget = {};
}

void Person::UnlinkAll()
{
    for (GridItem* item : mLinkedItems)
        item->RemoveVisitor(this);
    mLinkedItems.clear();
}

void Person::ForgetItem(GridItem* item)
{
    DetachFromItem(item);
    mCell = GetCell();
    if (item != nullptr && item == GetTarget())
        OnArrive(item, true);
}

GridItem* Person::GetTarget() const
{
    return mTarget.Get();
}

void Person::SetTarget(GridItem* item)
{
    mTarget = item != nullptr ? item->GetItemHandle() : Handle<GridItem>();
}

void Person::DetachedFromManager(WidgetManager* manager)
{
    LogMessage(StrFormat("Removed person %s at %s", mKindName.c_str(), FormatAddress(this).c_str()), true);
    UnlinkAll();
    AnimationWidget::DetachedFromManager(manager);
}
