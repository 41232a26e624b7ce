/*
 * Tests ChooseWeighted, which maps a draw to the index of the weight whose cumulative range holds
 * it, or -1 when there are no weights.
 */
#include "simulation/WeightedChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(WeightedChoiceTest, EachWeightTakesTheDrawsUpToItsShare)
{
    const std::vector<float> weights = {1, 2, 1};
    struct Case {
        float r;
        int index;
    };
    // A draw on a boundary belongs to the weight that ends there.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0}, Case{1, 0}, Case{1.5f, 1}, Case{2.5f, 1}, Case{3, 1},
                          Case{3.5f, 2}, Case{4, 2}, Case{9, 2}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(ChooseWeighted(weights, c.r), c.index);
    }
}

TEST(WeightedChoiceTest, ADrawPassesZeroWeightsAndNoWeightsChooseNothing)
{
    // Zero weights take no draws. A draw of 7 past a total of 2 still picks the only weight. An
    // empty list gives -1.
    EXPECT_EQ(ChooseWeighted({0, 0, 5}, 0.1f), 2);
    EXPECT_EQ(ChooseWeighted({2}, 7), 0);
    EXPECT_EQ(ChooseWeighted({}, 0), -1);
}

} // namespace
