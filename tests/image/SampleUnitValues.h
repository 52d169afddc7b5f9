#pragma once
// What the two sample units decode to, written out from their description in
// sim/samples/README.md (and checked by hand against a few of their bytes),
// never taken from the decoder: a decoding fault must show against these.

#include "SampleImages.h"

#include <array>

namespace korv::test {

// A TX frequency stands here twice, as shown and as stored. The stored form drops the fraction of
// a kilohertz: 155.34750 MHz is 155347 and 451.80625 MHz is 451806, so the last digits of the text
// depend on the band's raster.
struct DocumentedChannel {
    const char* tx;  // the frequency boxes' texts
    const char* rx;
    int txKhz;  // the stored TX digits
    int deviation;
    int balance;
    int lowPower;
    int highPower;
};

// A Summary row whose caption names the setting, and the caption of the button
// the option bytes select.
struct DocumentedSetting {
    const char* row;
    const char* value;
};

// An alignment box and the value it shows.
struct DocumentedAlignment {
    const char* box;
    int value;
};

struct DocumentedUnit {
    sim::SampleUnit unit;
    const char* model;
    const char* serial;
    const char* band;
    const char* range;
    int bandLowMhz;
    int bandHighMhz;
    const char* connector;
    const char* bandwidth;
    const char* power;
    const char* supply;
    std::array<int, 4> optionBytes;  // RAM 0x50, 0x51, 0x52, 0x61
    int shownChannels;               // 2 in QLNK mode
    // A row left out still compiles and leaves null pointers in the last element, so change the
    // count together with the rows.
    std::array<DocumentedSetting, 12> settings;
    // The timer is given in three forms that have to agree: "60", true and "60 s" for the VHF
    // unit, "0", false and "Off" for the UHF one.
    const char* timeoutSeconds;
    bool timeoutOn;
    const char* timeoutSummary;
    // The edges lie inside the band, and channels may lie outside them: 137.23750 MHz is below the
    // VHF unit's lower edge of 138000 kHz.
    int lowerEdgeKhz;
    int upperEdgeKhz;
    std::array<DocumentedAlignment, 13> alignment;
    // Eight entries on both units: the UHF unit shows two channels but still stores frequencies
    // for the other six.
    std::array<DocumentedChannel, 8> channels;
};

// One a sample unit, in the simulator's order (checked below).
inline constexpr std::array<DocumentedUnit, sim::kSampleUnits.size()> kDocumentedUnits{{
    {sim::SampleUnit::Vhf,
     "KRV-VHF-GBN6I",
     "2403150117",
     "VHF",
     "136 - 162 MHz",
     136,
     162,
     "BNC Connector",
     "Narrow",
     "6 Watts",
     "10 - 15 VDC",
     {0x14, 0x22, 0x00, 0x00},
     8,
     {{{"CSN Input", "High/Low Power"},
       {"Squelch Type", "Noise"},
       {"Microphone Mute", "Unmute"},
       {"RX De-emphasis", "De"},
       {"Audio PA Sidetone", "Off"},
       {"RX Discriminator Coupling", "AC"},
       {"TX Pre-emphasis", "Pre"},
       {"Squelch Enable", "On"},
       {"Busy Channel Lockout", "Off"},
       {"PTT Input Logic Level", "Active Low"},
       {"DCD Output Logic Level", "Active High"},
       {"CTS Output Logic Level", "Active High"}}},
     "60",
     true,
     "60 s",
     138000,
     160000,
     {{{"Text1", 2},
       {"Text3", 30},
       {"Text4", 32},
       {"Text5", 4},
       {"Text6", 36},
       {"Text7", 6},
       {"Text8", -3},
       {"Text9", -4},
       {"Text10", 12},
       {"Text11", 28},
       {"Text12", 40},
       {"Text13", 120},
       {"Text14", 100}}},
     {{{"146.52000", "146.52000", 146520, 32, 0, 4, 12},
       {"151.62500", "151.62500", 151625, 34, 2, 4, 12},
       {"154.57000", "154.57000", 154570, 35, 4, 4, 12},
       {"155.34750", "155.34750", 155347, 35, 4, 4, 12},
       {"148.01250", "152.86250", 148012, 33, 1, 4, 12},
       {"160.00000", "160.00000", 160000, 36, 6, 4, 12},
       {"137.23750", "137.23750", 137237, 30, -4, 4, 12},
       {"161.99750", "161.99750", 161997, 37, 7, 4, 12}}}},
    {sim::SampleUnit::Uhf,
     "KRV-UHF-OBW5I",
     "2405220342",
     "UHF",
     "450 - 472 MHz",
     450,
     472,
     "BNC Connector",
     "Wide",
     "5 Watts",
     "10 - 15 VDC",
     {0x49, 0x45, 0x03, 0x01},
     2,
     {{{"CSN Input", "QLNK Channel 1/2"},
       {"Squelch Type", "RSSI"},
       {"Microphone Mute", "Mute"},
       {"RX De-emphasis", "Flat"},
       {"Audio PA Sidetone", "On"},
       {"RX Discriminator Coupling", "DC"},
       {"TX Pre-emphasis", "Flat"},
       {"Squelch Enable", "Never Mute"},
       {"Busy Channel Lockout", "On"},
       {"PTT Input Logic Level", "Active High"},
       {"DCD Output Logic Level", "Active Low"},
       {"CTS Output Logic Level", "Active Low"}}},
     "0",
     false,
     "Off",
     451000,
     471000,
     {{{"Text1", -1},
       {"Text3", 28},
       {"Text4", 30},
       {"Text5", 5},
       {"Text6", 34},
       {"Text7", -5},
       {"Text8", 4},
       {"Text9", 3},
       {"Text10", 13},
       {"Text11", 34},
       {"Text12", 36},
       {"Text13", 140},
       {"Text14", 118}}},
     {{{"457.01250", "452.01250", 457012, 30, 1, 5, 13},
       {"460.55000", "465.55000", 460550, 31, -1, 5, 13},
       {"462.56250", "462.56250", 462562, 31, -2, 5, 13},
       {"464.50500", "464.50500", 464505, 32, -2, 5, 13},
       {"451.80625", "456.80625", 451806, 28, 3, 5, 13},
       {"469.97500", "469.97500", 469975, 34, -5, 5, 13},
       {"450.25500", "450.25500", 450255, 28, 3, 5, 13},
       {"471.93125", "471.93125", 471931, 34, -5, 5, 13}}}},
}};

// Every sample unit is written out, in the simulator's order: a unit added
// there fails here by name until its values are.
constexpr bool documentsEverySampleUnit() {
    for (std::size_t i = 0; i < kDocumentedUnits.size(); ++i) {
        if (kDocumentedUnits[i].unit != sim::kSampleUnits[i] || !kDocumentedUnits[i].model)
            return false;
    }
    return true;
}
static_assert(documentsEverySampleUnit(),
              "kDocumentedUnits needs one entry a sample unit, in sim::kSampleUnits' order");

}  // namespace korv::test
