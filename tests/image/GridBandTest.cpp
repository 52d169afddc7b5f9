// The per-channel grid shows a channel's values when its TX frequency lies in
// the model's band, the band's two ends included.

#include "ImageOf.h"
#include "RadioDecoding.h"
#include "SampleImages.h"

#include <gtest/gtest.h>

using namespace korv;

// Feeds eight hand-written TX texts, one a channel, to decodeGrid with a real sample image, then
// works out each cell from the raw image bytes and compares. The texts, not the image's own
// frequencies, decide which channels show values.
TEST(GridBand, AChannelOnEitherBandEndShowsItsValues) {
    const sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
    const EepromBytes image = korv::testing::bytesOf(eeprom);
    ModelInfo model;
    model.bandLowMhz = 136;
    model.bandHighMhz = 162;
    struct Case {
        const char* tx;
        bool shown;
    };
    // The position is the channel index. 135.99750 and 162.00250 lie just 2.5 kHz outside the 136
    // to 162 band, and the dashes hold no frequency at all.
    const Case cases[] = {{"135.99750", false}, {"136.00000", true},  {"150.00000", true},
                          {"162.00000", true},  {"162.00250", false}, {"---.-----", false},
                          {"146.52000", true},  {"174.00000", false}};
    ChannelTexts tx;
    for (std::size_t i = 0; i < tx.size(); ++i) tx[i] = QLatin1String(cases[i].tx);
    const auto grid = decodeGrid(image, model, tx);
    const auto rows = gridRows();
    // Stops here on a mismatch, since the loop indexes grid by row.
    ASSERT_EQ(rows.size(), grid.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t i = 0; i < tx.size(); ++i) {
            // Channel 3 (162.00000) expects the byte at offset + 3 plus the row's shown; channel 4
            // expects kNoGridValue.
            const QString value =
                cases[i].shown
                    ? QString::number(image.byte(rows[row].offset + static_cast<int>(i)) +
                                      rows[row].shown)
                    : kNoGridValue;
            EXPECT_EQ(grid[row][i], value) << "row " << row << ", TX " << cases[i].tx;
        }
    }
}
