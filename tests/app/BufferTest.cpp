/*
 * Checks that Buffer starts empty, keeps its own copy of the bytes given to SetData, so later
 * changes to the source do not show, and is empty again after Clear.
 */
#include "app/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Buffer, HoldsACopyOfTheBytes)
{
    Buffer buffer;
    EXPECT_EQ(buffer.GetDataPtr(), nullptr);
    EXPECT_EQ(buffer.GetDataLen(), 0);

    char bytes[] = {'a', 'b', 'c'};
    buffer.SetData(bytes, 3);
    bytes[0] = 'x';
    EXPECT_EQ(buffer.GetDataLen(), 3);
    ASSERT_NE(buffer.GetDataPtr(), nullptr);
    EXPECT_EQ(std::memcmp(buffer.GetDataPtr(), "abc", 3), 0);

    buffer.Clear();
    EXPECT_EQ(buffer.GetDataPtr(), nullptr);
    EXPECT_EQ(buffer.GetDataLen(), 0);
}
