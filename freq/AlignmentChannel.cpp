#include "AlignmentChannel.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "FrequencyEntry.h"
#include "Hex.h"
#include "ImageBytes.h"
#include "NumberText.h"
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
    memory.writeRadioBytes(divider, wordBytes(word.divider));
    memory.writeRadioBytes(control,
                           wordBytes(mergedControlWord(word.control, memory.readRamByte(control))));
}

}  // namespace

QString localOscillatorText(const QString& rxText, bool bandIsVhf) {
    const double mhz = numericValue(rxText) + (bandIsVhf ? 1 : -1) * kFirstIfKhz / 1000.0;
    return formatMhz(mhz);
}

QString bandEdgeFrequencyText(qint32 khz) {
    const auto lifted = static_cast<qint32>(roundHalfEven(khz * 100.0 + 75.0));
    const double step = (lifted % 625) < (lifted % 500) ? 6.25 : 5.0;
    return formatMhz(static_cast<double>(roundHalfEven(khz / step)) * step / 1000.0);
}

void selectAlignmentChannel(RadioMemory& memory, int index) {
    memory.SetRadioBit(ram::testbits::kChannelChosen, ram::kTestControl);
    const int inUse = memory.readRamByte(ram::kChannelInUse);
    if (inUse == index) memory.WriteRadioByte(ram::kChannelSelect, inUse == 0 ? 1 : inUse - 1);
    memory.WriteRadioByte(ram::kChannelSelect, index);
}

void loadBandEdge(RadioMemory& memory, const RadioSession& session, bool upper) {
    const BandEdge& edge = upper ? kUpperEdge : kLowerEdge;
    const double khz = bcdKhz(imageBlock(session.EepromImage, edge.digits, 3));
    writeLiveWord(memory, SynthWord(true, khz, session.BandIsVhf), ram::kLiveTxDivider,
                  ram::kLiveTxControl);
    writeLiveWord(memory, SynthWord(false, khz, session.BandIsVhf), ram::kLiveRxDivider,
                  ram::kLiveRxControl);
    memory.SetRadioBit(ram::testbits::kBandEdgeLoaded, ram::kTestControl);
    // The stored bytes go to RAM as they are, without the display offsets.
    const int balance = memory.readEepromByte(edge.balance);
    memory.WriteRadioByte(ram::kLiveBalance, balance);
    memory.WriteRadioByte(ram::kLiveBalanceCopy, balance);
    const int deviation = memory.readEepromByte(edge.deviation);
    memory.WriteRadioByte(ram::kLiveDeviation, deviation);
    memory.WriteRadioByte(ram::kLiveDeviationCopy, deviation);
    memory.SetRadioBit(ram::alignbits::kValuesChanged, ram::kAlignmentFlag);
}

}  // namespace korv
