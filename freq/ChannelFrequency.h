#pragma once
// A channel frequency as an entry leaves it: on the channel raster, counted
// in units of 10 Hz (150.0125 MHz is 15001250). An entry is read once into
// this number, which then goes on to the synthesizer words and the stored
// digits; its text is made only where a box or a line shows it. Zero is no
// frequency: the channel is cleared.

#include <QString>
#include <QtGlobal>

namespace korv {

struct ChannelFrequency {
    qint32 tenHz = 0;

    // A frequency in MHz that the raster rule left on a 10 Hz step.
    static ChannelFrequency onRaster(double rasterMhz);

    bool isNone() const { return tenHz == 0; }
    // The raster's MHz again: the double nearest to the count of 10 Hz.
    double mhz() const { return tenHz / 100000.0; }
    // kHz, as the synthesizer words are made from it.
    double khz() const { return mhz() * 1000.0; }
    // The whole kHz the digits field stores: 150.0125 MHz stores 150012.
    qint32 wholeKhz() const { return tenHz / 100; }

    friend bool operator==(const ChannelFrequency&, const ChannelFrequency&) = default;
};

// What a frequency box shows: "150.01250", or "---.-----" for none.
QString shownFrequency(ChannelFrequency frequency);

}  // namespace korv
