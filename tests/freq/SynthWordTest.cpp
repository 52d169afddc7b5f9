// Synthesizer words for channel and band-edge frequencies.

#include "Hex.h"
#include "QtPrinters.h"
#include "SynthWord.h"

#include <gtest/gtest.h>

using namespace korv;

TEST(SynthWord, WorkedExamples) {
    struct Case {
        bool isTx;
        double khz;
        Band band;
        const char* word;
    };
    const Case cases[] = {
        {true, 150000, Band::Vhf, "0EA1838605A2"},    {false, 150000, Band::Vhf, "12E8538605A2"},
        {true, 150012.5, Band::Vhf, "0EA1978605A2"},  {true, 150012, Band::Vhf, "0EA1978605A2"},
        {true, 450006.25, Band::Uhf, "119107860242"}, {true, 450006, Band::Uhf, "119107860242"},
        {true, 451005, Band::Uhf, "1601678602D2"},    {false, 450000, Band::Uhf, "0FD9E3860242"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SynthWord(c.isTx, c.khz, c.band), QLatin1String(c.word))
            << c.khz << (c.isTx ? " TX" : " RX");
    }
}

TEST(SynthWord, RasterChoiceAndHalfWayCounts) {
    // UHF: multiples of 25 kHz take 6.25 kHz; 5 kHz only -> 5 kHz; 6.25 only -> 6.25.
    EXPECT_TRUE(SynthWord(true, 450025, Band::Uhf).endsWith(QLatin1String("860242")));
    EXPECT_TRUE(SynthWord(true, 450005, Band::Uhf).endsWith(QLatin1String("8602D2")));
    EXPECT_TRUE(SynthWord(true, 450018.75, Band::Uhf).endsWith(QLatin1String("860242")));
    EXPECT_TRUE(SynthWord(true, 150006.25, Band::Vhf).endsWith(QLatin1String("8605A2")));
    // VHF counts exactly half-way round to even: x / 250 = 60000.5 and 60001.5.
    const auto count = [](const QString& word) {
        const qint64 divider = HexToNumber(word.left(6));
        return (divider >> 11) * 128 + ((divider >> 2) & 0x7F);
    };
    EXPECT_EQ(count(SynthWord(true, (60000.5 * 250 - 75) / 100, Band::Vhf)), 60000);
    EXPECT_EQ(count(SynthWord(true, (60001.5 * 250 - 75) / 100, Band::Vhf)), 60002);
    // Every divider word has bits 0 and 1 set and bits 9 and 10 clear.
    for (const double khz : {136000.0, 150012.5, 161997.5, 174000.0}) {
        const qint64 divider = HexToNumber(SynthWord(false, khz, Band::Vhf).left(6));
        EXPECT_EQ(divider & 0x603, 0x003) << khz;
    }
}

TEST(SynthWord, ControlWordKeepsTheRadiosOwnBits) {
    const QString word = QStringLiteral("0EA1838605A2");
    EXPECT_EQ(mergedControlWord(word, 0x86), QStringLiteral("8605A2"));
    EXPECT_EQ(mergedControlWord(word, 0xBE), QStringLiteral("BE05A2"));
    EXPECT_EQ(mergedControlWord(word, 0x00), QStringLiteral("8205A2"));
    EXPECT_EQ(mergedControlWord(QStringLiteral("1601678602D2"), 0xFF), QStringLiteral("BE02D2"));
}
