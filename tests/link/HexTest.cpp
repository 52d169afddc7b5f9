#include "Hex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korv;

TEST(PadHex, RightAlignsInTheTemplateAndKeepsLowDigits) {
    struct Case {
        qint16 value;
        const char* zeroTemplate;
        const char* expected;
    };
    // The template's length sets how many digits stay: 300 is 0x12C, so "00" leaves 2C. Negative
    // values appear in two's complement, so -2 is FFFE and "00" leaves FE.
    const Case cases[] = {
        {5, "00", "05"},      {0x146, "0000", "0146"}, {-1, "0000", "FFFF"},
        {99, "0000", "0063"}, {300, "00", "2C"},       {0, "00", "00"},
        {255, "00", "FF"},    {-2, "00", "FE"},        {0x7FFF, "0000", "7FFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadHex(c.value, QString::fromLatin1(c.zeroTemplate)), QLatin1String(c.expected))
            << c.value << " in " << c.zeroTemplate;
    }
}

TEST(HexToNumber, ParsesUpperCaseAndCountsOtherCharactersAsMinusOne) {
    struct Case {
        const char* text;
        qint64 expected;
    };
    // A character outside 0-9 and A-F still fills its place, with the value -1: "ff" is -1*16 +
    // (-1) = -17.
    const Case cases[] = {
        {"FF", 255},     {"0150", 336},        {"", 0},    {"ff", -17},
        {"FFFF", 65535}, {"FFFFFF", 16777215}, {"1G", 15},  // 1*16 + (-1)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexToNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(HexText, TwoUpperCaseDigitsAByteAndBackAgain) {
    struct Case {
        QByteArray bytes;
        const char* text;
    };
    // The zero byte is built by count, because a QByteArray made from a plain literal ends at the
    // first zero.
    const Case cases[] = {
        {QByteArray(), ""},
        {QByteArray(1, '\0'), "00"},
        {QByteArray("\x0E\xA1\x83\x86\x05\xA2"), "0EA1838605A2"},
        {QByteArray("\xFF\x7F\x80\x01"), "FF7F8001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexText(c.bytes), QLatin1String(c.text)) << c.text;
        EXPECT_EQ(hexBytes(QString::fromLatin1(c.text)), c.bytes) << c.text;
    }
}

// A cut-off dump can end in half a byte: that digit is no byte.
TEST(HexBytes, ALastDigitWithoutItsPartnerIsNoByte) {
    EXPECT_EQ(hexBytes(u"1A2"), QByteArray("\x1A"));
    EXPECT_EQ(hexBytes(u"F"), QByteArray());
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    // Just past the half, parity no longer counts: 2.51 goes to 3 where 2.5 goes to 2.
    EXPECT_EQ(roundHalfEven(2.51), 3);
    EXPECT_EQ(roundHalfEven(-0.13), 0);
}

// Sixteen digits reach past qint64; the value stops at the end it passed,
// whichever digit passes it.
TEST(HexToNumber, AValueBeyondItsRangeStopsAtTheNearerEnd) {
    constexpr qint64 kTop = std::numeric_limits<qint64>::max();
    constexpr qint64 kBottom = std::numeric_limits<qint64>::min();
    struct Case {
        const char* text;
        qint64 expected;
    };
    const Case cases[] = {
        {"FFFFFFFFFFFFFFF", 0x0FFFFFFFFFFFFFFF},  // 15 digits
        {"7FFFFFFFFFFFFFFF", kTop},               // the last that fits
        {"8000000000000000", kTop},               // the first that does not
        {"FFFFFFFFFFFFFFFF", kTop},
        {"10000000000000000", kTop},
        {"800000000000000G", kTop},  // 2^63 - 1 once the last digit is taken
        {"FFFFFFFFFFFFFFFFG", kTop},
        {"G8000000000000000", kBottom},  // -2^63 itself
        {"G7FFFFFFFFFFFFFFF", kBottom},  // one below it
        {"GGGGGGGGGGGGGGGGG", kBottom},
        {"GGGGGGGGGGGGGGGG", -0x1111111111111111},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexToNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

// A double past qint64 stops at the nearer end; NaN has no nearer end and is 0.
TEST(RoundHalfEven, AValueBeyondItsRangeStopsAtTheNearerEnd) {
    constexpr qint64 kTop = std::numeric_limits<qint64>::max();
    constexpr qint64 kBottom = std::numeric_limits<qint64>::min();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        qint64 expected;
    };
    const Case cases[] = {
        {std::nextafter(0x1p63, 0.0), 0x7FFFFFFFFFFFFC00},  // the largest double that fits
        {0x1p63, kTop},                                     // the first that does not
        {1e23, kTop},
        {kInfinity, kTop},
        {std::nextafter(-0x1p63, 0.0), -0x7FFFFFFFFFFFFC00},
        {-0x1p63, kBottom},  // the lowest that fits
        {std::nextafter(-0x1p63, -kInfinity), kBottom},
        {-1e23, kBottom},
        {-kInfinity, kBottom},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    }
}
