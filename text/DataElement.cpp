/*
 * Deep copies of descriptor parameters: a list copies each item through that item's own Duplicate,
 * so nested lists are copied to any depth.
 */
#include "text/DataElement.h"

std::unique_ptr<DataElement> SingleDataElement::Duplicate() const
{
    return std::make_unique<SingleDataElement>(*this);
}

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    // Without this check, self-assignment would clear the items before copying them.
    if (this == &other)
        return *this;
    mItems.clear();
    mItems.reserve(other.mItems.size());
    for (const auto& item : other.mItems)
        mItems.push_back(item->Duplicate());
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Duplicate() const
{
    return std::make_unique<ListDataElement>(*this);
}
