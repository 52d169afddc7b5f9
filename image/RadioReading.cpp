/*
 * Gathers the option bytes, from the radio's RAM or from their homes in the EEPROM image, decodes
 * them together with that image and copies the results into the session. readRadio fills
 * session.EepromImage first; the two other entry points decode the same image, so it must be
 * filled before they are called. Those two refresh only the option byte cache and leave the
 * session's band, channel and edge values alone.
 */
#include "RadioReading.h"

#include "RadioMemory.h"
#include "RadioSession.h"
#include "RamMap.h"

namespace korv {

namespace {

// One read a run of ram::kOptionByteReads, in the order of ram::kOptionBytes.
// A byte a failed read did not bring is 0.
OptionByteValues readOptionBytes(RadioMemory& memory) {
    OptionByteValues bytes{};
    // Carries on from one run to the next: runs of 3 and 2 bytes would fill bytes 0 to 2, then 3
    // and 4. The counts together must not exceed the array's size.
    std::size_t next = 0;
    for (const ram::RamRun& run : ram::kOptionByteReads) {
        const QByteArray read = memory.ReadRadioMemory(run.first, run.count);
        // next advances for missing bytes too, so a short read does not shift the bytes of later
        // runs.
        for (int i = 0; i < run.count; ++i, ++next)
            bytes[next] = i < read.size() ? static_cast<quint8>(read.at(i)) : 0;
    }
    return bytes;
}

void keepOptionBytes(const DecodedRadio& radio, RadioSession& session) {
    for (std::size_t i = 0; i < radio.optionBytes.size(); ++i)
        session.OptionByteCache[i] = static_cast<qint16>(radio.optionBytes[i]);
}

void keepInSession(const DecodedRadio& radio, RadioSession& session) {
    keepOptionBytes(radio, session);
    const ModelInfo& model = radio.identity.model;
    session.RadioBand = model.band;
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
    // Held until the return, so decoding and the session update are covered as well as the reads.
    const BusyScope busy(session);
    memory.ReadEepromImage();
    const OptionByteValues bytes = readOptionBytes(memory);
    const DecodedRadio radio = decodeRadio(session.EepromImage, bytes, previousTxTexts);
    keepInSession(radio, session);
    return radio;
}

DecodedRadio readSettingsAgain(RadioMemory& memory, RadioSession& session) {
    const BusyScope busy(session);
    const OptionByteValues bytes = readOptionBytes(memory);
    const DecodedRadio radio = decodeRadio(session.EepromImage, bytes);
    keepOptionBytes(radio, session);
    return radio;
}

DecodedRadio settingsAtPowerOn(RadioSession& session) {
    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = session.EepromImage.byte(ram::kOptionByteHomes[i]);
    const DecodedRadio radio = decodeRadio(session.EepromImage, bytes);
    keepOptionBytes(radio, session);
    return radio;
}

}  // namespace korv
