#pragma once

// An integer ratio kept in lowest terms (display aspect ratios).
class Ratio {
public:
    Ratio() = default;
    Ratio(int numerator, int denominator) { Set(numerator, denominator); }

    // Stores both divided by their greatest common divisor. A zero
    // denominator gives 1/0; 0/0 gives the default 1/1.
    void Set(int numerator, int denominator);

    bool operator==(const Ratio&) const = default;

    int mNumerator = 1;
    int mDenominator = 1;
};
