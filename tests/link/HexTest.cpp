/*
 * Checks the conversions between numbers, bytes and hex text, and the rounding of halves, against
 * fixed expected results. The tests share no state, so their order does not matter.
 */
#include "Hex.h"

#include <gtest/gtest.h>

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
