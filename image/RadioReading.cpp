#include "RadioReading.h"

#include "RadioMemory.h"
#include "RadioSession.h"
#include "RamMap.h"

namespace korv {

namespace {

// Option bytes A and B in one read, then the interface levels and the CTS
// level: the order of ram::kOptionBytes. A byte a failed read did not bring is 0.
OptionByteValues readOptionBytes(RadioMemory& memory) {
    const QByteArray optionsAB = memory.ReadRadioMemory(ram::kOptionA, 2);
    const auto byteOfAB = [&](int i) {
        return i < optionsAB.size() ? static_cast<quint8>(optionsAB.at(i)) : 0;
    };
    return {byteOfAB(0), byteOfAB(1), memory.readRamByte(ram::kInterfaceLevels),
            memory.readRamByte(ram::kCtsLevel)};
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
    const BusyScope busy(session);
    memory.ReadEepromImage();
    const OptionByteValues bytes = readOptionBytes(memory);
    const DecodedRadio radio = decodeRadio(session.EepromImage, bytes, previousTxTexts);
    keepInSession(radio, session);
    return radio;
}

}  // namespace korv
