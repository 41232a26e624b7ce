/*
 * Pins down Matrix4's conventions with Google Test. Elements are stored row by row at index
 * 4*row+column, and Multiply takes rows of the left times columns of the right. A Translate after
 * a Scale is left unscaled, right-angle and whole-turn rotations give exact results, and equality
 * compares bits. Expected matrices are written out in full through MakeMatrix, and transforms
 * built from SampleTransform are compared with each other, so a change of layout or multiplication
 * order shows up as an exact mismatch. Inverse is checked against the identity from the default
 * constructor within a tolerance, and a few free float helpers are covered at the end.
 */
#include "app/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Overwrites a default matrix in row order; callers pass exactly 16 values so every element is
// set.
Matrix4 MakeMatrix(std::initializer_list<float> elements)
{
    Matrix4 matrix;
    int i = 0;
    for (float element : elements)
        matrix.mElements[i++] = element;
    return matrix;
}

// A matrix that is neither symmetric nor trivial, to rotate and invert.
Matrix4 SampleTransform()
{
    Matrix4 matrix;
    // Together with the Translate below this gives [2 0 0 10; 0 3 0 -20; 0 0 1 5; 0 0 0 1], so a
    // wrong rotation or inverse changes several elements at once.
    matrix.Scale(2.0f, 3.0f, 1.0f);
    matrix.Translate(10.0f, -20.0f, 5.0f);
    return matrix;
}

// Compares all 16 elements one by one, naming the index of each that differs; used where
// floating-point rounding rules out exact equality.
void ExpectNear(const Matrix4& actual, const Matrix4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.mElements[i], expected.mElements[i], tolerance) << "element " << i;
}

// The float values of pi/2 and 2*pi are not exact, so their sine and cosine land a tiny distance
// from 0 and ±1; the exact checks below expect that distance to be gone.
constexpr float kQuarterTurn = static_cast<float>(M_PI / 2);
constexpr float kFullTurn = static_cast<float>(2 * M_PI);

} // namespace

TEST(Matrix4, MultiplyTakesRowsOfTheLeftTimesColumnsOfTheRight)
{
    // Worked element: row 0 of a (1,2,3,4) times column 0 of b (2,0,1,0) gives 2+3 = 5.
    const Matrix4 a = MakeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4 b = MakeMatrix({2, 0, 1, 0, 0, 3, 0, 1, 1, 0, 0, 2, 0, 1, 1, 0});
    Matrix4 product;
    Matrix4::Multiply(product, a, b);
    EXPECT_EQ(product, MakeMatrix({5, 10, 5, 8, 17, 26, 13, 20, 29, 42, 21, 32, 41, 58, 29, 44}));
    // Swapping the operands gives a different product: row 0 of b (2,0,1,0) times column 0 of a
    // (1,5,9,13) gives 2+9 = 11.
    Matrix4::Multiply(product, b, a);
    EXPECT_EQ(product, MakeMatrix({11, 14, 17, 20, 28, 32, 36, 40, 27, 30, 33, 36, 14, 16, 18, 20}));

    // The result may be one of the operands.
    Matrix4 inPlace = a;
    // For this to match, Multiply cannot overwrite an element of the result before every product
    // that reads the old value of that element is done.
    Matrix4::Multiply(inPlace, inPlace, b);
    EXPECT_EQ(inPlace, MakeMatrix({5, 10, 5, 8, 17, 26, 13, 20, 29, 42, 21, 32, 41, 58, 29, 44}));
}

TEST(Matrix4, TranslateAfterScaleIsNotScaled)
{
    Matrix4 matrix;
    matrix.Scale(2.0f, 2.0f, 1.0f);
    matrix.Translate(10.0f, 20.0f, 0.0f);
    // The translation sits in the last column (elements 3 and 7) and stays 10 and 20 rather than
    // doubling, so (1,1,0) goes to (2+10, 2+20, 0).
    EXPECT_EQ(matrix, MakeMatrix({2, 0, 0, 10, 0, 2, 0, 20, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(matrix.TransformPoint({1.0f, 1.0f, 0.0f}), (Vector3{12.0f, 22.0f, 0.0f}));
}

TEST(Matrix4, TransformVector4WeighsTheTranslationByW)
{
    Matrix4 matrix;
    matrix.Translate(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(matrix.TransformVector4({1, 1, 1, 1}), (Vector4{2, 3, 4, 1}));
    // With w = 0 the translation column is multiplied by zero, so a direction passes through
    // unmoved.
    EXPECT_EQ(matrix.TransformVector4({1, 1, 1, 0}), (Vector4{1, 1, 1, 0}));
}

TEST(Matrix4, RightAngleRotationsAreExact)
{
    Matrix4 quarter;
    quarter.RotateZ(kQuarterTurn);
    // A positive quarter turn about z puts 1 at row 0 column 1 and -1 at row 1 column 0, so
    // (1,0,0) maps to (0,-1,0).
    EXPECT_EQ(quarter, MakeMatrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    Matrix4 half;
    half.RotateZ(static_cast<float>(M_PI));
    EXPECT_EQ(half, MakeMatrix({-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    // A turn of zero and a full turn must both leave SampleTransform bit-for-bit unchanged.
    for (float angle : {0.0f, kFullTurn}) {
        Matrix4 matrix = SampleTransform();
        matrix.RotateZ(angle);
        EXPECT_EQ(matrix, SampleTransform()) << angle;
    }
}

TEST(Matrix4, RotateAxisAboutZMatchesRotateZ)
{
    for (float angle : {0.3f, -1.2f, kQuarterTurn, static_cast<float>(M_PI), 2.5f, kFullTurn}) {
        // An axis of length 3 must give the same matrix as a unit axis, so only the axis direction
        // matters.
        for (float axisZ : {1.0f, 3.0f}) {
            Matrix4 aboutAxis = SampleTransform();
            aboutAxis.RotateAxis(angle, 0.0f, 0.0f, axisZ);
            Matrix4 aboutZ = SampleTransform();
            aboutZ.RotateZ(angle);
            EXPECT_EQ(aboutAxis, aboutZ) << "angle " << angle << ", axis z " << axisZ;
        }
    }
}

TEST(Matrix4, RotateAxisDegreesConvertsToRadians)
{
    Matrix4 degrees;
    degrees.RotateAxisDegrees(90.0f, 0.0f, 0.0f, 1.0f);
    Matrix4 radians;
    radians.RotateZ(kQuarterTurn);
    EXPECT_EQ(degrees, radians);
}

TEST(Matrix4, RotateAxisTurnsAboutTheGivenAxis)
{
    Matrix4 aboutX;
    aboutX.RotateAxis(kQuarterTurn, 1.0f, 0.0f, 0.0f);
    // About +x a positive quarter turn takes y to -z and z to y, the same sense as RotateZ above.
    EXPECT_EQ(aboutX.TransformPoint({0, 1, 0}), (Vector3{0, 0, -1}));
    EXPECT_EQ(aboutX.TransformPoint({0, 0, 1}), (Vector3{0, 1, 0}));

    // Points on the axis stay where they are; others keep their distance.
    Matrix4 general;
    general.RotateAxis(0.7f, 1.0f, 2.0f, 3.0f);
    Vector3 onAxis = general.TransformPoint({2, 4, 6});
    EXPECT_NEAR(onAxis.x, 2.0f, 1e-5f);
    EXPECT_NEAR(onAxis.y, 4.0f, 1e-5f);
    EXPECT_NEAR(onAxis.z, 6.0f, 1e-5f);
    Vector3 moved = general.TransformPoint({1, 0, 0});
    // (1,0,0) is one unit from the origin, which lies on the axis, so its squared length stays 1;
    // the x check makes sure it actually moved.
    EXPECT_NEAR(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z, 1.0f, 1e-5f);
    EXPECT_GT(std::fabs(moved.x - 1.0f), 0.01f);
}

TEST(Matrix4, RotateAxisWithZeroAxisLeavesTheMatrixUnchanged)
{
    Matrix4 matrix = SampleTransform();
    // A zero-length axis has no direction; the rotation is expected to leave the matrix exactly as
    // it was.
    matrix.RotateAxis(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(matrix, SampleTransform());
}

TEST(Matrix4, InverseUndoesTheTransform)
{
    Matrix4 matrix = SampleTransform();
    matrix.RotateZ(0.4f);
    Matrix4 inverse;
    // Inverse writes into its argument and returns a reference to that same object.
    Matrix4* returned = &matrix.Inverse(inverse);
    EXPECT_EQ(returned, &inverse);

    Matrix4 product;
    Matrix4::Multiply(product, inverse, matrix);
    ExpectNear(product, Matrix4(), 1e-5f);
    Matrix4::Multiply(product, matrix, inverse);
    ExpectNear(product, Matrix4(), 1e-5f);

    const Matrix4 scale = MakeMatrix({2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1});
    // A pure scale inverts to the reciprocal of each diagonal entry, 1/2, 1/4 and 1/8, which are
    // exact in float, so EXPECT_EQ can be used.
    EXPECT_EQ(scale.Inverse(inverse), MakeMatrix({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1}));
}

TEST(Matrix4, InverseOfASingularMatrixLeavesTheResultUntouched)
{
    Matrix4 singular = SampleTransform();
    // Zeroing row 1 makes the determinant zero.
    for (int column = 0; column < 4; ++column)
        singular.mElements[4 + column] = 0.0f;
    const Matrix4 untouched = MakeMatrix({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    Matrix4 result = untouched;
    singular.Inverse(result);
    // On a singular matrix Inverse writes nothing, so the 7s survive.
    EXPECT_EQ(result, untouched);
}

TEST(Matrix4, EqualityComparesBitPatterns)
{
    Matrix4 positiveZero;
    Matrix4 negativeZero;
    negativeZero.mElements[3] = -0.0f;
    // -0.0 equals 0.0 as floats but differs in its bits, so == and != here compare the stored
    // bits.
    EXPECT_FALSE(positiveZero == negativeZero);
    EXPECT_TRUE(positiveZero != negativeZero);
    EXPECT_TRUE(positiveZero == Matrix4());
}

TEST(Matrix4, SnapNearUnitRule)
{
    struct Case { float value, want; };
    // Values less than 1e-5 from -1, 0 or 1 snap to that value and the rest pass through: 0.999995
    // is 5e-6 from 1 and snaps, 0.99998 is 2e-5 away and stays, and 1e-5 itself stays.
    const Case cases[] = {
        {0.999995f, 1.0f},
        {0.99998f, 0.99998f},
        {1.00001f, 1.00001f},
        {-0.999995f, -1.0f},
        {-1.000005f, -1.0f},
        {0.000005f, 0.0f},
        {-0.000005f, 0.0f},
        {1e-5f, 1e-5f},
        {0.5f, 0.5f},
        {-0.0f, -0.0f},
    };
    for (const Case& c : cases) {
        float snapped = SnapNearUnit(c.value);
        EXPECT_EQ(snapped, c.want) << c.value;
        // The sign check is needed because -0.0f == 0.0f: it shows a tiny negative snaps to +0
        // while an exact -0 keeps its sign.
        EXPECT_EQ(std::signbit(snapped), std::signbit(c.want)) << c.value;
    }
}

TEST(FloatMath, NormalizeVector3)
{
    // A zero vector comes back as zero instead of being divided by its zero length.
    EXPECT_EQ(NormalizeVector3({0, 0, 0}), (Vector3{0, 0, 0}));
    EXPECT_EQ(NormalizeVector3({3, 4, 0}), (Vector3{0.6f, 0.8f, 0}));
    EXPECT_EQ(NormalizeVector3({0, 0, -5}), (Vector3{0, 0, -1}));
}

TEST(FloatMath, PowTakesTheBaseFirst)
{
    // 2 to the 10th is 1024 and 10 squared is 100, so swapped arguments would fail both checks.
    EXPECT_EQ(FloatPow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(FloatPow(10.0f, 2.0f), 100.0f);
}
