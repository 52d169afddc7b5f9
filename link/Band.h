#pragma once
// The radio families by band, and what the program knows of each: its name,
// how the model band byte tells it, the frequency range of each band code,
// its channel raster with the synthesizer control word of each step, and
// the side of the frequency its receiver's oscillator runs on. The rules
// that round to a raster are in image/Raster.h.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace korv {

enum class Band { Vhf, Uhf };

// A step of a channel raster: its size in units of 10 Hz, as the
// synthesizer counts, and the control word (three bytes) that selects it.
struct RasterStep {
    int tenHz;
    int controlWord;
};

// One step for every frequency, or two: the preferred step and the one a
// frequency off it takes instead.
struct Raster {
    RasterStep step;
    std::optional<RasterStep> other;
};

// The range a band code (bits 0-2 of the model band byte) stands for, MHz.
struct BandRange {
    int lowMhz;
    int highMhz;
};

struct BandFacts {
    Band band;
    const char* name;  // "VHF": in the model "KRV-VHF-...", in files and plans
    // The model band byte is of this band when (byte & modelMask) == modelBits.
    int modelMask;
    int modelBits;
    std::array<BandRange, 8> ranges;
    Raster raster;
    // Where the receiver's oscillator runs, kHz from the received frequency.
    double rxOscillatorOffsetKhz;
};

const BandFacts& bandFacts(Band band);
// Every band, in the order of the enum: what loops over the bands loops
// over this, so a band added to the table reaches them all.
std::span<const BandFacts> allBands();
// The band of that name ("VHF"), if any.
std::optional<Band> bandNamed(std::string_view name);
// The band a model band byte tells.
Band bandOfModelByte(int bandByte);

}  // namespace korv
