/*
 * Checks how text is read as a number when it may hold digits of other scripts. numericValue takes
 * what it can from the start and falls back to 0, wholeNumber accepts the entire text or gives no
 * value, and hasForeignDigit reports such digits.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

using namespace korv;

TEST(NumericValue, TakesTheLeadingNumberOfAsciiDigits) {
    const std::pair<const char*, double> cases[] = {
        {"150.01250", 150.0125},
        {"---.-----", 0},
        {"", 0},
        {"-31", -31},
        {".00000", 0},
        {"30 s", 30},
        {"--", 0},
        {"150.0\uFF11", 150.0},
        {"\uFF11\uFF15\uFF10", 0},
        {"1\uFF150", 1},
        {"\u0661", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(numericValue(QString::fromUtf8(text)), value) << text;
}

TEST(WholeNumber, IsANumberOnlyInAsciiDigits) {
    // An empty {} means no value, which keeps unusable text apart from a real 0.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {" 32 ", 32.0},
        {"-31", -31.0},
        {"150.0125", 150.0125},
        {"150.0x", {}},
        {"", {}},
        {"150.0\uFF11", {}},
        {"\uFF13\uFF12", {}},
        {"3\u00A02", {}},        // a no-break space is not ASCII either
        {"150.0\u00A0", 150.0},  // though around a number it is a blank
        {"\u2212"
         "32",
         {}},  // a minus sign of another script, which Qt would take
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(wholeNumber(QString::fromUtf8(text)), value) << text;
}

TEST(ForeignDigit, IsFoundAnywhereInTheText) {
    EXPECT_TRUE(hasForeignDigit(QString::fromUtf8("150.0\uFF11")));
    EXPECT_TRUE(hasForeignDigit(QString::fromUtf8("\u0660")));
    EXPECT_FALSE(hasForeignDigit(QStringLiteral("150.0x")));
    EXPECT_FALSE(hasForeignDigit(QStringLiteral("---.-----")));
}
