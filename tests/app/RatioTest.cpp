/*
 * Checks that Ratio reduces by the common divisor, so 1280/720 becomes 16/9, and its edge cases:
 * n/0 becomes 1/0, 0/n becomes 0/1, 0/0 becomes 1/1, and the sign stays on the numerator.
 */
#include "app/Ratio.h"

#include <gtest/gtest.h>

TEST(Ratio, IsKeptInLowestTerms)
{
    struct Case { int numerator, denominator, wantNumerator, wantDenominator; };
    const Case cases[] = {
        {1280, 720, 16, 9},
        {1024, 768, 4, 3},
        {5, 0, 1, 0},
        {0, 7, 0, 1},
        {0, 0, 1, 1},
        {-6, 4, -3, 2},
    };
    for (const Case& c : cases) {
        Ratio ratio(c.numerator, c.denominator);
        EXPECT_EQ(ratio.mNumerator, c.wantNumerator) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(ratio.mDenominator, c.wantDenominator) << c.numerator << "/" << c.denominator;
    }
    EXPECT_EQ(Ratio(), Ratio(1, 1));
}
