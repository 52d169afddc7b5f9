/*
 * Puts frequencies on a channel raster, working in kHz, MHz or units of 10 Hz as each caller
 * needs. Where two steps are possible, a rule compares how far the lifted frequency lies above a
 * whole multiple of each step and takes the step with the smaller remainder. For decoding, entry
 * and the alignment list the lift only helps choose the step, and the unlifted frequency is then
 * rounded onto it; the synthesizer count is taken from the lifted value itself. No state is kept
 * between calls.
 */
#include "Raster.h"

#include "Hex.h"

#include <algorithm>
#include <cmath>

namespace korv {

namespace {

// The band edges' raster on every unit, units of 10 Hz.
constexpr int kEdgeStepTenHz = 625;
constexpr int kEdgeOtherStepTenHz = 500;

double stepKhz(int tenHz) {
    return tenHz / 100.0;
}

double stepMhz(int tenHz) {
    return tenHz / 100000.0;
}

// The decimals a step has in MHz: 2.5 kHz is 0.0025 MHz, four.
int decimalsOf(int tenHz) {
    // 10 Hz is 0.00001 MHz, hence five at most; each trailing zero of the step saves one. 625
    // keeps five, 500 needs three (0.005).
    int decimals = 5;
    for (int step = tenHz; step % 10 == 0 && decimals > 0; step /= 10) --decimals;
    return decimals;
}

double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<double>(roundHalfEven(value * scale)) / scale;
}

}  // namespace

double decodingRasterKhz(qint32 khz, Band band) {
    const Raster& raster = bandFacts(band).raster;
    if (!raster.other) return stepKhz(raster.step.tenHz);
    // With steps of 625 and 500, 446006 kHz lifts to 44600675: remainders 50 and 175, so 6.25 kHz
    // is chosen, and decodingRasterMhz rounds to 446.00625.
    const qint32 lifted = 100 * khz + kRasterLiftTenHz;
    return (lifted % raster.step.tenHz) < (lifted % raster.other->tenHz)
               ? stepKhz(raster.step.tenHz)
               : stepKhz(raster.other->tenHz);
}

double decodingRasterMhz(qint32 khz, Band band) {
    const double step = decodingRasterKhz(khz, band);
    return static_cast<double>(roundHalfEven(khz / step)) * step / 1000.0;
}

double frequencyEntryRasterMhz(double mhz, Band band) {
    const Raster& raster = bandFacts(band).raster;
    if (!raster.other) {
        const double step = stepMhz(raster.step.tenHz);
        return roundTo(static_cast<double>(roundHalfEven(mhz / step)) * step,
                       decimalsOf(raster.step.tenHz));
    }
    const int a = raster.step.tenHz;
    const int b = raster.other->tenHz;
    const double lifted = mhz * 100000.0 + kRasterLiftTenHz;  // units of 10 Hz
    // Rounded to an integer so that the divisions below count whole steps. A typed 446.00625 gives
    // 44600700, which is 75 above a multiple of 625 and 200 above one of 500.
    const auto whole = static_cast<qint32>(roundHalfEven(lifted));
    // Whole steps of each raster below the frequency: integer division on purpose.
    // NOLINTNEXTLINE(bugprone-integer-division)
    const qint64 fromA = roundHalfEven(lifted - static_cast<double>(a) * (whole / a));
    // NOLINTNEXTLINE(bugprone-integer-division)
    const qint64 fromB = roundHalfEven(lifted - static_cast<double>(b) * (whole / b));
    const double step = fromA < fromB ? stepMhz(a) : stepMhz(b);
    // The finer step's decimals are kept whichever step was chosen, and rounding to them removes
    // the floating-point residue of the multiplication.
    return roundTo(static_cast<double>(roundHalfEven(mhz / step)) * step,
                   std::max(decimalsOf(a), decimalsOf(b)));
}

SynthesizerCount synthesizerWordRaster(double liftedTenHz, Band band) {
    const Raster& raster = bandFacts(band).raster;
    if (!raster.other) {
        return {roundHalfEven(liftedTenHz / static_cast<double>(raster.step.tenHz)), raster.step};
    }
    const RasterStep& a = raster.step;
    const RasterStep& b = *raster.other;
    const auto whole = static_cast<qint32>(roundHalfEven(liftedTenHz));
    const qint32 countA = whole / a.tenHz;
    const qint32 countB = whole / b.tenHz;
    // Unlike frequency entry, the remainders are compared unrounded, so a fraction of 10 Hz can
    // decide the step.
    const double fromA = liftedTenHz - static_cast<double>(a.tenHz) * countA;
    const double fromB = liftedTenHz - static_cast<double>(b.tenHz) * countB;
    // On both steps (a multiple of both) the preferred step wins.
    if (fromA <= fromB) return {countA, a};
    return {countB, b};
}

double alignmentChannelRasterMhz(qint32 khz) {
    const auto lifted = static_cast<qint32>(roundHalfEven(khz * 100.0 + kRasterLiftTenHz));
    // On a tie the 5 kHz step is taken: 446000 kHz leaves 75 on both.
    const double step = (lifted % kEdgeStepTenHz) < (lifted % kEdgeOtherStepTenHz)
                            ? stepKhz(kEdgeStepTenHz)
                            : stepKhz(kEdgeOtherStepTenHz);
    return static_cast<double>(roundHalfEven(khz / step)) * step / 1000.0;
}

}  // namespace korv
