#include "app/Ratio.h"

#include <numeric>

void Ratio::Set(int numerator, int denominator)
{
    const int divisor = std::gcd(numerator, denominator);
    if (divisor == 0) {
        // 0/0 has no lowest terms; fall back to the neutral ratio.
        mNumerator = 1;
        mDenominator = 1;
        return;
    }
    mNumerator = numerator / divisor;
    mDenominator = denominator / divisor;
}
