// The four raster rules, each where it applies, on each band.

#include "Raster.h"

#include <gtest/gtest.h>

using namespace korv;

// A stored frequency decodes on its band's step, lifted by 750 Hz first so
// that stored whole-kHz digits of 450.00625 MHz land on 6.25 kHz; on a
// multiple of both UHF steps the tie goes to 5 kHz (the frequency reads the
// same either way).
TEST(Raster, DecodingTakesTheStepTheStoredDigitsSitOn) {
    struct Case {
        qint32 khz;
        Band band;
        double stepKhz;
        double mhz;
    };
    const Case cases[] = {
        {150012, Band::Vhf, 2.5, 150.0125},   {150013, Band::Vhf, 2.5, 150.0125},
        {450006, Band::Uhf, 6.25, 450.00625}, {451005, Band::Uhf, 5.0, 451.005},
        {450025, Band::Uhf, 5.0, 450.025},    {450018, Band::Uhf, 6.25, 450.01875},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodingRasterKhz(c.khz, c.band), c.stepKhz) << c.khz;
        EXPECT_DOUBLE_EQ(decodingRasterMhz(c.khz, c.band), c.mhz) << c.khz;
    }
}

// A typed frequency is rounded to the band's raster to 10 Hz.
TEST(Raster, FrequencyEntryRoundsToTheBandsRaster) {
    struct Case {
        double typed;
        Band band;
        double mhz;
    };
    const Case cases[] = {
        {150.0137, Band::Vhf, 150.0125},
        {150.0113, Band::Vhf, 150.0125},
        {450.0063, Band::Uhf, 450.00625},
        {451.0049, Band::Uhf, 451.005},
        {450.025, Band::Uhf, 450.025},
        // As far above 450.025 on either raster: the tie takes 5 kHz, rounding up.
        {450.0278, Band::Uhf, 450.03},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(frequencyEntryRasterMhz(c.typed, c.band), c.mhz) << c.typed;
}

// The synthesizer counts in its band's step and names it by its control
// word; on a multiple of both UHF steps the tie goes to 6.25 kHz, unlike
// decoding.
TEST(Raster, SynthesizerWordCountsInTheStepItSelects) {
    struct Case {
        double khz;
        Band band;
        qint64 count;
        int controlWord;
    };
    const Case cases[] = {
        {150012.5, Band::Vhf, 60005, 0x8605A2},
        {450006.25, Band::Uhf, 72001, 0x860242},
        {451005, Band::Uhf, 90201, 0x8602D2},
        {450025, Band::Uhf, 72004, 0x860242},
    };
    for (const Case& c : cases) {
        const SynthesizerCount counted =
            synthesizerWordRaster(c.khz * 100.0 + kRasterLiftTenHz, c.band);
        EXPECT_EQ(counted.count, c.count) << c.khz;
        EXPECT_EQ(counted.step.controlWord, c.controlWord) << c.khz;
    }
}

// Band edges are shown on the 6.25 or 5 kHz raster on every unit, VHF ones
// too, lifted by 750 Hz as the other rules are.
TEST(Raster, AlignmentChannelShowsBandEdgesOnTheUhfStepsEverywhere) {
    struct Case {
        qint32 khz;
        double mhz;
    };
    const Case cases[] = {
        {150007, 150.00625},
        {150012, 150.0125},
        {451005, 451.005},
        {450006, 450.00625},
        // As far above 450.025 on either raster: the tie takes 5 kHz, rounding up.
        {450028, 450.03}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(alignmentChannelRasterMhz(c.khz), c.mhz) << c.khz;
}
