/*
 * Pins down the exact text TextFormat produces for floats, seconds and integers by comparing
 * tables of values with expected strings. A float is written with the fewest digits that still
 * identify it, without an exponent at either end of the range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Utils/TextFormat.h"

namespace {

struct Case {
    float value;
    const char* number;
};

// A third needs eight digits before it reads back as the same float; 0.1 needs just one.
TEST(TextFormatTest, NumbersTakeTheShortestFormThatReadsBackTheSame) {
    const Case cases[] = {{3, "3"},       {2.5f, "2.5"},          {0.1f, "0.1"},   {0.3f, "0.3"},
                          {1.25f, "1.25"}, {12500, "12500"},       {-0.5f, "-0.5"}, {1.0f / 3, "0.33333334"},
                          {0, "0"},       {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Number(c.value), c.number) << c.number;
}

// Far from 1 the digits stay plain, as the general number format writes them: no exponent.
TEST(TextFormatTest, LargeAndSmallNumbersKeepPlainDigits) {
    // 123456789 is stored as 123456792, and 123456790 is enough to find that float again. Negative
    // zero keeps its sign.
    const Case cases[] = {{100000, "100000"},
                          {0.0001f, "0.0001"},
                          {1e-5f, "0.00001"},
                          {-0.00025f, "-0.00025"},
                          {123456789.0f, "123456790"},  // nine digits are the float's shortest
                          {1e20f, "100000000000000000000"},
                          {1234.5f, "1234.5"},
                          {-0.0f, "-0"},
                          {std::numeric_limits<float>::infinity(), "Infinity"}};
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Number(c.value), c.number) << c.number;
}

// Seconds follow the same number rules with an "s" added.
TEST(TextFormatTest, TimesAndWholeNumbers) {
    EXPECT_EQ(TextFormat::Seconds(2.5f), "2.5s");
    EXPECT_EQ(TextFormat::Seconds(3), "3s");
    EXPECT_EQ(TextFormat::Seconds(100000), "100000s");
    EXPECT_EQ(TextFormat::Seconds(0.0001f), "0.0001s");
    EXPECT_EQ(TextFormat::Integer(12500), "12500");
    EXPECT_EQ(TextFormat::Integer(-7), "-7");
}

}  // namespace
