// Synthesizer words for channel and band-edge frequencies.

#include "QtPrinters.h"
#include "SynthWord.h"

#include <gtest/gtest.h>

using namespace korv;

TEST(SynthWord, WorkedExamples) {
    struct Case {
        bool isTx;
        double khz;
        Band band;
        quint32 divider;
        quint32 control;
    };
    const Case cases[] = {
        {true, 150000, Band::Vhf, 0x0EA183, 0x8605A2},
        {false, 150000, Band::Vhf, 0x12E853, 0x8605A2},
        {true, 150012.5, Band::Vhf, 0x0EA197, 0x8605A2},
        {true, 150012, Band::Vhf, 0x0EA197, 0x8605A2},
        {true, 450006.25, Band::Uhf, 0x119107, 0x860242},
        {true, 450006, Band::Uhf, 0x119107, 0x860242},
        {true, 451005, Band::Uhf, 0x160167, 0x8602D2},
        {false, 450000, Band::Uhf, 0x0FD9E3, 0x860242},
    };
    for (const Case& c : cases) {
        const SynthWords word = SynthWord(c.isTx, c.khz, c.band);
        EXPECT_EQ(word.divider, c.divider) << c.khz << (c.isTx ? " TX" : " RX");
        EXPECT_EQ(word.control, c.control) << c.khz << (c.isTx ? " TX" : " RX");
    }
}

TEST(SynthWord, RasterChoiceAndHalfWayCounts) {
    // UHF: multiples of 25 kHz take 6.25 kHz; 5 kHz only -> 5 kHz; 6.25 only -> 6.25.
    EXPECT_EQ(SynthWord(true, 450025, Band::Uhf).control, 0x860242u);
    EXPECT_EQ(SynthWord(true, 450005, Band::Uhf).control, 0x8602D2u);
    EXPECT_EQ(SynthWord(true, 450018.75, Band::Uhf).control, 0x860242u);
    EXPECT_EQ(SynthWord(true, 150006.25, Band::Vhf).control, 0x8605A2u);
    // VHF counts exactly half-way round to even: x / 250 = 60000.5 and 60001.5.
    const auto count = [](const SynthWords& word) {
        return (word.divider >> 11) * 128 + ((word.divider >> 2) & 0x7F);
    };
    EXPECT_EQ(count(SynthWord(true, (60000.5 * 250 - 75) / 100, Band::Vhf)), 60000u);
    EXPECT_EQ(count(SynthWord(true, (60001.5 * 250 - 75) / 100, Band::Vhf)), 60002u);
    // Every divider word has bits 0 and 1 set and bits 9 and 10 clear.
    for (const double khz : {136000.0, 150012.5, 161997.5, 174000.0}) {
        EXPECT_EQ(SynthWord(false, khz, Band::Vhf).divider & 0x603, 0x003u) << khz;
    }
}

TEST(SynthWord, ControlWordKeepsTheRadiosOwnBits) {
    EXPECT_EQ(mergedControlWord(0x8605A2, 0x86), 0x8605A2u);
    EXPECT_EQ(mergedControlWord(0x8605A2, 0xBE), 0xBE05A2u);
    EXPECT_EQ(mergedControlWord(0x8605A2, 0x00), 0x8205A2u);
    EXPECT_EQ(mergedControlWord(0x8602D2, 0xFF), 0xBE02D2u);
    // An empty word keeps only the radio's own bits: a cleared channel.
    EXPECT_EQ(mergedControlWord(0, 0xFF), 0x3C0000u);
}

TEST(SynthWord, AWordGoesIntoTheRadioMostSignificantByteFirst) {
    EXPECT_EQ(wordBytes(0x0EA183), QByteArray("\x0E\xA1\x83"));
    EXPECT_EQ(wordBytes(0x8605A2), QByteArray("\x86\x05\xA2"));
    EXPECT_EQ(wordBytes(0), QByteArray(3, '\0'));
}
