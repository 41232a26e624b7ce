/*
 * A customer moves through three states: ToStall, Waiting and Leaving. OnArrive drives the walking
 * states, and UpdateStep drives the waiting one. The stall is held by a handle, so a torn-down
 * stall reads as null and makes the customer leave. Waiting counts update steps down to a
 * purchase, and the purchase switches the walk speed and image to carrying. The grid's customer
 * count goes up on attach and down on detach, both times on the remembered grid.
 */
#include "simulation/Customer.h"

#include "app/MersenneRandom.h"
#include "resources/ConstantTables.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"

namespace {

std::string DrawLooks()
{
    // Two prefixes times three letters give the six looks; the string is also the prefix of every
    // image name used later.
    std::string looks = Rand(2) == 0 ? "male_" : "female_";
    looks += static_cast<char>('a' + Rand(3));
    return looks;
}

} // namespace

Customer::Customer(CellPoint entryCell, FoodStall& stall)
    : Person("customer", entryCell), mExitCell(entryCell), mLooks(DrawLooks()), mStall(stall.GetItemHandle())
{
    SetVariable("name", mLooks);
    ShowImage(mLooks + "_walk01");
    SetWalkSpeed(LookupFloatConstant("customer_walk_speed"));
    SetWalkFrameRate(LookupFloatConstant("customer_walk_rate"));
    AttachToItem(&stall);
    WalkTo(&stall, stall.GetApproachCell());
}

FoodStall* Customer::GetStall() const
{
    return dynamic_cast<FoodStall*>(mStall.Get());
}

void Customer::OnArrive(GridItem* item, bool failed)
{
    FoodStall* stall = GetStall();
    switch (mState) {
    case State::ToStall:
        // Only arrival at the stall itself counts; a failed walk, a stall gone meanwhile or
        // another item sends the customer away.
        if (!failed && stall != nullptr && item == stall)
            WaitAtStall(*stall);
        else
            Leave();
        break;
    case State::Waiting: Leave(); break;
    // The exit cell has been reached, so the customer leaves the field.
    case State::Leaving: RemoveFromParent(); break;
    }
}

void Customer::WaitAtStall(FoodStall& stall)
{
    // Arriving ended the link; waiting renews it.
    SetTarget(&stall);
    AttachToItem(&stall);
    stall.StartTransaction();
    StartScriptByName("customer_idle");
    // The countdown is in update steps, decremented once per UpdateStep while waiting.
    mPurchaseCountdown = LookupIntConstant("customer_purchase_time");
    mState = State::Waiting;
}

void Customer::UpdateStep()
{
    Person::UpdateStep();
    if (mState != State::Waiting)
        return;
    FoodStall* stall = GetStall();
    // CanServe(false) is the lenient check: the reservation of the last good applies only to
    // customers still to come.
    if (stall == nullptr || !stall->CanServe(false)) {
        Leave();
        return;
    }
    // A purchase time of 0 or less buys at the first step.
    if (--mPurchaseCountdown <= 0)
        Buy(*stall);
}

void Customer::Buy(FoodStall& stall)
{
    stall.SellToCustomer();
    mCarrying = true;
    SetWalkSpeed(LookupFloatConstant("customer_carrying_speed"));
    SetWalkFrameRate(LookupFloatConstant("customer_carrying_rate"));
    Leave();
}

void Customer::Leave()
{
    // The idle script was started only in WaitAtStall, so its closing script runs only for a
    // waiting customer.
    if (mState == State::Waiting)
        StartScriptByName("customer_idle_done");
    mState = State::Leaving;
    DetachFromItem(GetStall());
    ShowImage(mLooks + (mCarrying ? "_walk02" : "_walk01"));
    WalkTo(nullptr, mExitCell);
}

void Customer::AttachedToManager(WidgetManager* manager)
{
    Person::AttachedToManager(manager);
    if (Grid* grid = GetGrid()) {
        // The increment and later decrement go to the same grid through this handle; if that grid
        // is already gone, Get yields null and nothing is decremented.
        mCountingGrid = grid->GetHandle();
        grid->ChangeCustomerCount(1);
    }
}

void Customer::DetachedFromManager(WidgetManager* manager)
{
    if (auto* grid = dynamic_cast<Grid*>(mCountingGrid.Get()))
        grid->ChangeCustomerCount(-1);
    mCountingGrid = {};
    Person::DetachedFromManager(manager);
}
