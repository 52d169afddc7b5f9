#include "AlignmentChannel.h"

#include "Decoders.h"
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
constexpr BandEdge kLowerEdge{19, 28, 31};
constexpr BandEdge kUpperEdge{25, 30, 33};

// Live RAM words of the synthesizer.
constexpr int kLiveTxControl = 120;
constexpr int kLiveTxDivider = 123;
constexpr int kLiveRxControl = 126;
constexpr int kLiveRxDivider = 129;
constexpr int kLiveBalance = 132;
constexpr int kLiveBalanceCopy = 155;
constexpr int kLiveDeviation = 138;
constexpr int kLiveDeviationCopy = 161;
constexpr int kBandEdgeLoadedBit = 2;

void writeRam(SerialLink& link, int address, const QString& hex) {
    link.SendMessageChk(QStringLiteral("*02") +
                            PadHex(static_cast<qint16>(address), QStringLiteral("0000")) + hex +
                            QLatin1Char('\r'),
                        5, 0);
}

// Writes a synthesizer word into the live divider and, merged with the
// radio's own bits, the live control word.
void writeLiveWord(SerialLink& link, RadioMemory& memory, const QString& word, int divider,
                   int control) {
    writeRam(link, divider, word.left(6));
    const auto radioByte =
        static_cast<int>(HexToNumber(memory.ReadRadioMemory(static_cast<qint16>(control), 1)));
    writeRam(link, control, mergedControlWord(word, radioByte));
}

}  // namespace

QString localOscillatorText(const QString& rxText, bool bandIsVhf) {
    const double mhz = numericValue(rxText) + (bandIsVhf ? 1 : -1) * kFirstIfKhz / 1000.0;
    return formatMhz(mhz);
}

QString bandEdgeFrequencyText(const QString& digitsHex) {
    const qint32 khz = bcdKhz(digitsHex);
    const auto lifted = static_cast<qint32>(roundHalfEven(khz * 100.0 + 75.0));
    const double step = (lifted % 625) < (lifted % 500) ? 6.25 : 5.0;
    return formatMhz(static_cast<double>(roundHalfEven(khz / step)) * step / 1000.0);
}

void selectAlignmentChannel(RadioMemory& memory, int index) {
    memory.SetRadioBit(5, ram::kTestControl);
    const auto inUse = static_cast<int>(HexToNumber(memory.ReadRadioMemory(ram::kChannelInUse, 1)));
    if (inUse == index) memory.WriteRadioByte(ram::kChannelSelect, inUse == 0 ? 1 : inUse - 1);
    memory.WriteRadioByte(ram::kChannelSelect, index);
}

void loadBandEdge(SerialLink& link, RadioMemory& memory, const RadioSession& session, bool upper) {
    const BandEdge& edge = upper ? kUpperEdge : kLowerEdge;
    const double khz = bcdKhz(ImageBytes(session.EepromImage, edge.digits, 3));
    writeLiveWord(link, memory, SynthWord(true, khz, session.BandIsVhf), kLiveTxDivider,
                  kLiveTxControl);
    writeLiveWord(link, memory, SynthWord(false, khz, session.BandIsVhf), kLiveRxDivider,
                  kLiveRxControl);
    memory.SetRadioBit(kBandEdgeLoadedBit, ram::kTestControl);
    // The stored bytes go to RAM as they are, without the display offsets.
    const auto balance =
        static_cast<int>(HexToNumber(memory.ReadEepromBlock(static_cast<qint16>(edge.balance), 1)));
    memory.WriteRadioByte(kLiveBalance, balance);
    memory.WriteRadioByte(kLiveBalanceCopy, balance);
    const auto deviation = static_cast<int>(
        HexToNumber(memory.ReadEepromBlock(static_cast<qint16>(edge.deviation), 1)));
    memory.WriteRadioByte(kLiveDeviation, deviation);
    memory.WriteRadioByte(kLiveDeviationCopy, deviation);
    memory.SetRadioBit(7, ram::kAlignmentFlag);
}

}  // namespace korv
