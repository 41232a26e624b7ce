/*
 * Keeps bytes and bit length in step: SetData copies count bytes and records eight bits for each.
 */
#include "app/Buffer.h"

void Buffer::Clear()
{
    mData.clear();
    mBitLength = 0;
}

void Buffer::SetData(const void* bytes, int count)
{
    const auto* first = static_cast<const uint8_t*>(bytes);
    mData.assign(first, first + count);
    mBitLength = count * 8;
}

const uint8_t* Buffer::GetDataPtr() const
{
    return mData.empty() ? nullptr : mData.data();
}
