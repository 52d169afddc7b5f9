#include "RadioReading.h"

#include "Hex.h"
#include "RadioMemory.h"
#include "RadioSession.h"
#include "RamMap.h"

namespace korv {

namespace {

// Option bytes A and B in one read, then the interface levels and the CTS
// level: the order of ram::kOptionBytes.
OptionByteValues readOptionBytes(RadioMemory& memory) {
    const QString optionsAB = memory.ReadRadioMemory(ram::kOptionA, 2);
    const QString texts[] = {optionsAB.mid(0, 2), optionsAB.mid(2, 2),
                             memory.ReadRadioMemory(ram::kInterfaceLevels, 1),
                             memory.ReadRadioMemory(ram::kCtsLevel, 1)};
    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<int>(HexToNumber(texts[i]));
    return bytes;
}

void keepInSession(const DecodedRadio& radio, RadioSession& session) {
    for (std::size_t i = 0; i < radio.optionBytes.size(); ++i)
        session.OptionByteCache[i] = static_cast<qint16>(radio.optionBytes[i]);
    const ModelInfo& model = radio.identity.model;
    session.BandIsVhf = model.bandIsVhf;
    session.BandLowMhz = static_cast<qint16>(model.bandLowMhz);
    session.BandHighMhz = static_cast<qint16>(model.bandHighMhz);
    // Every channel's stored frequency feeds the per-channel values, also
    // those of channels a two-channel unit does not show.
    for (std::size_t i = 0; i < radio.channels.txKhz.size(); ++i)
        session.TxChannelKhz[i] = radio.channels.txKhz[i];
    session.LowerEdgeKhz = radio.edges.lowerKhz;
    session.UpperEdgeKhz = radio.edges.upperKhz;
}

}  // namespace

DecodedRadio readRadio(RadioMemory& memory, RadioSession& session,
                       const ChannelTexts& previousTxTexts) {
    session.BeginBusy();
    memory.ReadEepromImage();
    const OptionByteValues bytes = readOptionBytes(memory);
    const DecodedRadio radio = decodeRadio(session.EepromImage, bytes, previousTxTexts);
    keepInSession(radio, session);
    return radio;
}

}  // namespace korv
