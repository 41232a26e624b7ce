/*
 * Tests NameTable. Lookup of an absent name stores a default value and records the name as missed.
 * Find reads without storing or recording, and clearing the missed record leaves the stored
 * entries alone. A second test checks that misses from several threads are all recorded.
 */
#include "resources/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(NameTableTest, LookupsWithoutAStoredValueAreRecordedUntilCleared)
{
    NameTable<int> table;
    table.Set("cash", 4);
    EXPECT_EQ(table.Lookup("cash"), 4);
    EXPECT_EQ(table.MissedNames(), Names{});

    // Lookup of a missing name inserts a zero entry, which UndefinedNames keeps listing until a
    // value is Set for it, as "ding" shows.
    EXPECT_EQ(table.Lookup("cahs"), 0);
    EXPECT_EQ(table.Lookup("cahs"), 0) << "the second lookup finds the entry the first added";
    EXPECT_FALSE(table.Find("flies").has_value());
    table.Lookup("ding");
    table.Set("ding", 7);
    EXPECT_EQ(table.MissedNames(), (Names{"cahs", "ding"})) << "finding is no lookup; storing later keeps the miss";
    EXPECT_EQ(table.UndefinedNames(), Names{"cahs"});

    table.ClearMissedNames();
    EXPECT_EQ(table.MissedNames(), Names{});
    EXPECT_EQ(table.UndefinedNames(), Names{"cahs"}) << "clearing the record keeps the table";
    table.Lookup("ding");
    EXPECT_EQ(table.MissedNames(), Names{});
    table.Lookup("cahs");
    EXPECT_EQ(table.MissedNames(), Names{"cahs"});
}

TEST(NameTableTest, MissesFromSeveralThreadsAreAllRecorded)
{
    NameTable<std::string> table;
    table.Set("known", "yes");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&table, t] {
            for (int i = 0; i < 500; ++i) {
                table.Lookup("known");
                // The term (i + t * 125) % 500 gives each of the four threads the same 500 names
                // in a different order. Every name is missed by every thread yet recorded once,
                // and the table ends with those 500 plus "known".
                table.Lookup("missing-" + std::to_string((i + t * 125) % 500));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(table.MissedNames().size(), 500u);
    EXPECT_EQ(table.Size(), 501u);
}

} // namespace
