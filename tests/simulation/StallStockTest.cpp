/*
 * Unit tests of StallStock alone, with no level. The Stocked helper builds a stock through the
 * setters from output and input counts. Tests cover when a batch can be made and what it uses,
 * taking outputs, delivering inputs up to the cap of 9, and listing and totalling the goods held.
 */
#include "simulation/StallStock.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Names = std::vector<std::string>;
using Counts = std::map<std::string, int>;

// Counts go through SetOutputCount and SetInputCount, so the same clamping applies as in play.
StallStock Stocked(const Counts& outputs, const Counts& inputs)
{
    StallStock stock;
    for (const auto& [name, count] : outputs)
        stock.SetOutputCount(name, count);
    for (const auto& [name, count] : inputs)
        stock.SetInputCount(name, count);
    return stock;
}

// A batch needs at least one of every named input and at least one named output below the cap of
// 9. A named input that was never set, like salt, counts as lacking, and no named outputs means no
// batch.
TEST(StallStockTest, ABatchNeedsEveryInputAndRoomForSomeOutput)
{
    struct Case {
        const char* name;
        Counts outputs;
        Counts inputs;
        Names outputNames;
        Names inputNames;
        bool canMake;
    };
    const Case cases[] = {
        {"nothing yet, no inputs needed", {}, {}, {"corn"}, {}, true},
        {"one output full, the other not", {{"corn", 9}, {"popcorn", 8}}, {{"butter", 1}}, {"corn", "popcorn"},
         {"butter"}, true},
        {"every output full", {{"corn", 9}, {"popcorn", 9}}, {{"butter", 1}}, {"corn", "popcorn"}, {"butter"}, false},
        {"an input lacking", {}, {{"butter", 2}}, {"popcorn"}, {"butter", "salt"}, false},
        {"an input used up", {}, {{"butter", 0}}, {"popcorn"}, {"butter"}, false},
        {"a level without outputs", {}, {{"butter", 3}}, {}, {"butter"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stocked(c.outputs, c.inputs).CanMakeBatch(c.inputNames, c.outputNames), c.canMake);
    }
}

TEST(StallStockTest, ABatchMakesOneOfEachOutputUpToTheCapFromOneOfEachInput)
{
    // Corn goes from 8 to 9, popcorn stays at the cap of 9, and one butter and one salt are used
    // up.
    StallStock stock = Stocked({{"corn", 8}, {"popcorn", 9}}, {{"butter", 2}, {"salt", 1}});
    stock.MakeBatch({"butter", "salt"}, {"corn", "popcorn"});
    EXPECT_EQ(stock.GetOutputCount("corn"), 9);
    EXPECT_EQ(stock.GetOutputCount("popcorn"), 9);
    EXPECT_EQ(stock.GetInputCount("butter"), 1);
    EXPECT_EQ(stock.GetInputCount("salt"), 0);
    // Both outputs are now full, so no further batch can be made.
    EXPECT_FALSE(stock.CanMakeBatch({"butter"}, {"corn", "popcorn"}));
}

TEST(StallStockTest, TakingGivesWhatThereIsAndDeliveriesStopAtTheCap)
{
    struct Case {
        int held;
        int asked;
        int taken;
    };
    // Taking gives the smaller of held and asked: 3 of 5, 2 of 2, 0 from empty. A zero or negative
    // ask takes nothing.
    for (const Case& c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{0, 4, 0}, Case{4, 0, 0}, Case{4, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.asked << " asked");
        StallStock stock = Stocked({{"corn", c.held}}, {});
        EXPECT_EQ(stock.TakeOutput("corn", c.asked), c.taken);
        EXPECT_EQ(stock.GetOutputCount("corn"), c.held - c.taken);
    }
    // Delivering adds up to the cap: 4 + 7 gives 9, 9 + 1 stays at 9, and a negative delivery
    // leaves 2 unchanged.
    for (const Case& c : {Case{4, 7, 9}, Case{0, 3, 3}, Case{9, 1, 9}, Case{2, -5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.held << " on hand, " << c.asked << " delivered");
        StallStock stock = Stocked({}, {{"butter", c.held}});
        stock.AddInput("butter", c.asked);
        EXPECT_EQ(stock.GetInputCount("butter"), c.taken);
    }
}

TEST(StallStockTest, GoodsInStockAreListedByNameWhateverTheLevelMakes)
{
    StallStock stock = Stocked({{"popcorn", 2}, {"corn", 0}, {"apple", 1}}, {});
    // Only goods with a count above 0 are listed, sorted by name; corn at 0 is left out. The total
    // is 2 + 1 = 3.
    EXPECT_EQ(stock.GoodsInStock(), (Names{"apple", "popcorn"}));
    EXPECT_EQ(stock.TotalOutputs(), 3);
    EXPECT_TRUE(stock.HasAnyOutput());
    EXPECT_EQ(stock.GetOutputCount("never held"), 0);
    EXPECT_FALSE(Stocked({{"corn", 0}}, {}).HasAnyOutput());
    // Counts stay within the cap whatever is set.
    EXPECT_EQ(Stocked({{"corn", 12}}, {}).GetOutputCount("corn"), 9);
    EXPECT_EQ(Stocked({{"corn", -1}}, {}).GetOutputCount("corn"), 0);
}

} // namespace
