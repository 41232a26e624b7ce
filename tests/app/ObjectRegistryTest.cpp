/*
 * Checks that ObjectRegistry hands out handles that find an object only as the type it was added
 * as, and only until it is removed. Handles round-trip through their text, while any other text,
 * including the object's address or field value, finds nothing. Meter shows the self-registering
 * form, where a RegisteredObject member adds its owner on construction and removes it on
 * destruction.
 */
#include "app/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Item {
    int mValue = 0;
};
struct Order {
    int mValue = 0;
};

// An object that enters the registry through its own member.
struct Meter {
    Handle<Meter> GetHandle() { return mRegistration.GetHandle(); }
    float mValue = 0.5f;
    // Declared last, so it is constructed after the other fields and destroyed before them, and
    // the object leaves the registry while its fields are still valid.
    RegisteredObject<Meter> mRegistration{this};
};

TEST(ObjectRegistryTest, AHandleFindsItsObjectOnlyAsItsOwnKindAndOnlyWhileItLives)
{
    ObjectRegistry registry;
    Item item;
    Order order;
    const ObjectHandle itemHandle = registry.Add(&item);
    const ObjectHandle orderHandle = registry.Add(&order);
    EXPECT_EQ(registry.Find<Item>(itemHandle), &item);
    EXPECT_EQ(registry.Find<Order>(orderHandle), &order);
    EXPECT_EQ(registry.Find<Order>(itemHandle), nullptr);
    EXPECT_EQ(registry.Find<Item>(orderHandle), nullptr);
    EXPECT_EQ(registry.LiveCount(), 2);

    registry.Remove(itemHandle);
    EXPECT_EQ(registry.Find<Item>(itemHandle), nullptr);
    // Removing twice is harmless: the count stays at 1.
    registry.Remove(itemHandle);
    EXPECT_EQ(registry.LiveCount(), 1);

    // The slot is used again, but the old handle stays stale.
    Item other;
    const ObjectHandle otherHandle = registry.Add(&other);
    // The new object takes the freed slot, yet its handle differs from the old one, so a stale
    // handle cannot reach it.
    EXPECT_NE(otherHandle, itemHandle);
    EXPECT_EQ(registry.Find<Item>(itemHandle), nullptr);
    EXPECT_EQ(registry.Find<Item>(otherHandle), &other);
    // A default handle matches no object.
    EXPECT_EQ(registry.Find<Item>(ObjectHandle()), nullptr);
}

TEST(ObjectRegistryTest, TheTextOfAHandleReadsBackAndForgedTextFindsNothing)
{
    ObjectRegistry registry;
    Item item;
    Order order;
    const ObjectHandle itemHandle = registry.Add(&item);
    const ObjectHandle orderHandle = registry.Add(&order);
    EXPECT_EQ(ObjectHandle::FromText(itemHandle.ToText()), itemHandle);
    EXPECT_EQ(registry.Find<Item>(ObjectHandle::FromText(itemHandle.ToText())), &item);
    // The order's own number read as an item.
    EXPECT_EQ(registry.Find<Item>(ObjectHandle::FromText(orderHandle.ToText())), nullptr);

    const std::string digits = itemHandle.ToText();
    // Empty, signed, padded, suffixed, hexadecimal and overflowing text, plus the item's field
    // value and its address, must all be rejected.
    for (const std::string& forged : {std::string(), std::string("0"), std::string("-1"), "+" + digits,
                                      " " + digits, digits + " ", digits + "x", std::string("0x10"),
                                      std::string("99999999999999999999999"), std::to_string(item.mValue),
                                      std::to_string(reinterpret_cast<std::uintptr_t>(&item))}) {
        EXPECT_EQ(registry.Find<Item>(ObjectHandle::FromText(forged)), nullptr) << forged;
    }
}

TEST(ObjectRegistryTest, AnObjectLeavesTheRegistryWhenItIsDestroyed)
{
    auto meter = std::make_unique<Meter>();
    const Handle<Meter> handle = meter->GetHandle();
    EXPECT_EQ(meter->GetHandle(), handle);
    EXPECT_EQ(handle.Get(), meter.get());
    EXPECT_EQ(Handle<Meter>::FromText(handle.ToText()).Get(), meter.get());
    // A handle of another kind made from the same text finds nothing.
    EXPECT_EQ(Handle<Item>::FromText(handle.ToText()).Get(), nullptr);
    // Destroying the Meter runs RegisteredObject's destructor, after which the kept handle finds
    // nothing.
    meter.reset();
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace
