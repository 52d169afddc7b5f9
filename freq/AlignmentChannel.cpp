#include "AlignmentChannel.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "FrequencyEntry.h"
#include "Hex.h"
#include "NumberText.h"
#include "Raster.h"
#include "SynthWord.h"

namespace korv {

namespace {

struct BandEdge {
    int digits;  // EEPROM offsets of the edge's fields
    int balance;
    int deviation;
};
constexpr BandEdge kLowerEdge{offsets::kLowerEdgeFreq, offsets::kLowerEdgeBalance,
                              offsets::kLowerEdgeDeviation};
constexpr BandEdge kUpperEdge{offsets::kUpperEdgeFreq, offsets::kUpperEdgeBalance,
                              offsets::kUpperEdgeDeviation};

// Writes a synthesizer word into the live divider and, merged with the
// radio's own bits, the live control word.
void writeLiveWord(RadioMemory& memory, const SynthWords& word, int divider, int control) {
    memory.WriteRadioBytes(divider, wordBytes(word.divider));
    memory.WriteRadioBytes(control,
                           wordBytes(mergedControlWord(word.control, memory.ReadRamByte(control))));
}

}  // namespace

QString localOscillatorText(const QString& rxText, Band band) {
    const double mhz = numericValue(rxText) + bandFacts(band).rxOscillatorOffsetKhz / 1000.0;
    return formatMhz(mhz);
}

QString bandEdgeFrequencyText(qint32 khz) {
    return formatMhz(alignmentChannelRasterMhz(khz));
}

void selectAlignmentChannel(RadioMemory& memory, int index) {
    memory.SetRadioBit(ram::testbits::kChannelChosen, ram::kTestControl);
    const int inUse = memory.ReadRamByte(ram::kChannelInUse);
    if (inUse == index) memory.WriteRadioByte(ram::kChannelSelect, inUse == 0 ? 1 : inUse - 1);
    memory.WriteRadioByte(ram::kChannelSelect, index);
}

void loadBandEdge(RadioMemory& memory, const RadioSession& session, bool upper) {
    const BandEdge& edge = upper ? kUpperEdge : kLowerEdge;
    const double khz = bcdKhz(session.EepromImage.block(edge.digits, 3));
    writeLiveWord(memory, SynthWord(true, khz, session.RadioBand), ram::kLiveTxDivider,
                  ram::kLiveTxControl);
    writeLiveWord(memory, SynthWord(false, khz, session.RadioBand), ram::kLiveRxDivider,
                  ram::kLiveRxControl);
    memory.SetRadioBit(ram::testbits::kBandEdgeLoaded, ram::kTestControl);
    // The stored bytes go to RAM as they are, without the display offsets.
    const int balance = memory.ReadEepromByte(edge.balance);
    memory.WriteRadioByte(ram::kLiveBalance, balance);
    memory.WriteRadioByte(ram::kLiveBalanceCopy, balance);
    const int deviation = memory.ReadEepromByte(edge.deviation);
    memory.WriteRadioByte(ram::kLiveDeviation, deviation);
    memory.WriteRadioByte(ram::kLiveDeviationCopy, deviation);
    memory.SetRadioBit(ram::alignbits::kValuesChanged, ram::kAlignmentFlag);
}

}  // namespace korv
