#include "FrequencyEntry.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "Hex.h"
#include "NumberText.h"
#include "RamMap.h"
#include "Raster.h"
#include "SynthWord.h"

#include <QCoreApplication>

namespace korv {

namespace {

// The band's TX low power, then its high power, read as one block.
static_assert(offsets::kHighPowerSetting == offsets::kLowPowerSetting + 1);
// Frequencies below this have fewer than six kHz digits: the radio's digits
// field cannot hold them (only units whose range starts at 0 could take them).
constexpr double kLowestStorableMhz = 100.0;

// The three EEPROM fields of a channel's frequency in one direction.
struct ChannelFields {
    int digits;
    int control;
    int divider;
};

ChannelFields fieldsOf(bool isTx, int channel) {
    const int step = 3 * channel;
    return isTx ? ChannelFields{offsets::kTxFreq + step, offsets::kTxSynthControl + step,
                                offsets::kTxSynthDivider + step}
                : ChannelFields{offsets::kRxFreq + step, offsets::kRxSynthControl + step,
                                offsets::kRxSynthDivider + step};
}

// What a channel frequency cut off half-way leaves: divider, control word
// and digits that need not belong together.
QString cutOffNote(bool isTx, int channel) {
    return QCoreApplication::translate(
               "freq",
               "The change of channel %1's %2 frequency was cut off: the radio may hold part of "
               "it, and may not tune to the frequency it shows for that channel.\n\nWith the "
               "radio answering again, enter channel %1's %2 frequency again.")
        .arg(channel + 1)
        .arg(isTx ? QCoreApplication::translate("freq", "TX")
                  : QCoreApplication::translate("freq", "RX"));
}

QString powerCutOffNote(int channel) {
    return QCoreApplication::translate(
               "freq",
               "The TX power of channel %1 was being set when it was cut off: the radio may "
               "hold only part of it.\n\nWith the radio answering again, enter channel %1's TX "
               "low and high power again in the alignment page's per-channel values.")
        .arg(channel + 1);
}

// Whole kHz as the three BCD bytes of a digits field: 150012 is 15 00 12.
QByteArray bcdBytes(qint32 khz) {
    QByteArray bytes(3, '\0');
    for (int i = 2; i >= 0; --i, khz /= 100)
        bytes[i] = static_cast<char>((khz / 10 % 10) << 4 | khz % 10);
    return bytes;
}

}  // namespace

ParsedEntry parseFrequencyEntry(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('-'), QLatin1Char('0'));  // "---.-----" reads 0
    ParsedEntry entry;
    entry.mhz = numericValue(s);
    entry.isNumber = wholeNumber(s).has_value();
    entry.foreignDigit = hasForeignDigit(s);
    return entry;
}

QString formatMhz(double mhz) {
    QString text = QString::number(mhz, 'f', 5);
    // No leading zero before the point: 0.5 MHz is ".50000", -0.5 is "-.50000".
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}

AutoDot autoDot(const QString& text, int caret) {
    if (text.contains(QLatin1Char('.')) || caret != 3) return {text, caret, false};
    return {text.left(3) + QLatin1Char('.') + text.mid(3), 4, true};
}

FrequencyEntry::FrequencyEntry(RadioSession& session, RadioMemory& memory,
                               std::function<void(ChannelQuantity)> recompute)
    : session_(session), memory_(memory), recompute_(std::move(recompute)) {}

bool isStorableMhz(double mhz, double bandLowMhz, double bandHighMhz) {
    return mhz >= bandLowMhz && mhz <= bandHighMhz && mhz >= kLowestStorableMhz;
}

bool FrequencyEntry::isStorable(const ParsedEntry& entry) const {
    return entry.isNumber && isStorableMhz(entry.mhz, session_.BandLowMhz, session_.BandHighMhz);
}

std::optional<ChannelFrequency> FrequencyEntry::takenFrequency(const ParsedEntry& entry) const {
    if (isStorable(entry))
        return ChannelFrequency::onRaster(frequencyEntryRasterMhz(entry.mhz, session_.RadioBand));
    if (entry.mhz != 0 || entry.foreignDigit) return std::nullopt;
    return ChannelFrequency{};
}

std::optional<ChannelFrequency> FrequencyEntry::takenFrequency(double mhz) const {
    return takenFrequency(ParsedEntry{mhz, true, false});
}

FrequencyEntry::Outcome FrequencyEntry::takeEntry(const QString& text, bool isTx, int channel,
                                                  FrequencyEntryView& view,
                                                  QString& savedFreqText) {
    return take(takenFrequency(parseFrequencyEntry(text)), isTx, channel, view, &savedFreqText);
}

FrequencyEntry::Outcome FrequencyEntry::takeEntry(std::optional<ChannelFrequency> taken, bool isTx,
                                                  int channel, FrequencyEntryView& view,
                                                  QString& savedFreqText) {
    return take(taken, isTx, channel, view, &savedFreqText);
}

FrequencyEntry::Outcome FrequencyEntry::takeEntry(double mhz, bool isTx, int channel,
                                                  FrequencyEntryView& view) {
    return take(takenFrequency(mhz), isTx, channel, view, nullptr);
}

FrequencyEntry::Outcome FrequencyEntry::take(std::optional<ChannelFrequency> taken, bool isTx,
                                             int channel, FrequencyEntryView& view,
                                             QString* savedFreqText) {
    if (!taken) return Outcome::Ignored;  // the box gets its text back on leaving
    if (taken->isNone()) {
        const BusyScope busy(session_);
        clearChannel(isTx, channel);
        view.showFrequency(isTx, channel, *taken);
        if (savedFreqText) *savedFreqText = kNoFrequency;
        return Outcome::Cleared;
    }
    view.showFrequency(isTx, channel, *taken);
    // Before the lock, so the box keeps its new text.
    if (savedFreqText) *savedFreqText = shownFrequency(*taken);
    view.setMainWindowEnabled(false);
    const BusyScope busy(session_);
    const QByteArray oldDigits =
        isTx ? memory_.ReadEepromBlock(fieldsOf(true, channel).digits, 3) : QByteArray();
    ProgramChnlFreq(isTx, *taken, channel);
    view.setMainWindowEnabled(true);
    if (isTx) {
        const double oldMhz = bcdKhz(oldDigits) / 1000.0;
        // A channel that had no TX frequency gets the unit's power settings.
        if (oldMhz < session_.BandLowMhz || oldMhz > session_.BandHighMhz) {
            giveChannelThePowerSettings(channel, view);
        }
    }
    return Outcome::Taken;
}

void FrequencyEntry::giveChannelThePowerSettings(int channel, FrequencyEntryView& view) {
    // The frequency is in already, so entering it again would not redo this.
    const ChangeInProgressNote note(session_, powerCutOffNote(channel));
    // A failed read leaves the settings short: a missing byte is written as
    // no byte and shown as 0.
    const QByteArray settings = memory_.ReadEepromBlock(offsets::kLowPowerSetting, 2);
    const QByteArray low = settings.mid(0, 1);
    const QByteArray high = settings.mid(1, 1);
    const int lowValue = low.isEmpty() ? 0 : static_cast<quint8>(low.at(0));
    const int highValue = high.isEmpty() ? 0 : static_cast<quint8>(high.at(0));
    if (memory_.ReadRamByte(ram::kChannelInUse) == channel) {
        memory_.WriteRadioByte(ram::kLiveLowPower, lowValue);
        memory_.WriteRadioByte(ram::kLiveHighPower, highValue);
    }
    memory_.WriteEepromBlock(offsets::kChannelLowPower + channel, low);
    memory_.WriteEepromBlock(offsets::kChannelHighPower + channel, high);
    view.showChannelPower(channel, lowValue, highValue);
}

void FrequencyEntry::clearChannel(bool isTx, int channel) {
    const ChannelFields fields = fieldsOf(isTx, channel);
    const ChangeInProgressNote note(session_, cutOffNote(isTx, channel));
    const int radioByte = memory_.ReadEepromByte(fields.control);
    const QByteArray zeros(3, '\0');
    // An empty control word that keeps only the radio's own bits.
    memory_.WriteEepromBlock(fields.control, wordBytes(mergedControlWord(0, radioByte)));
    memory_.WriteEepromBlock(fields.divider, zeros);
    memory_.WriteEepromBlock(fields.digits, zeros);
}

void FrequencyEntry::ProgramChnlFreq(bool isTx, ChannelFrequency frequency, int channel) {
    const SynthWords word = SynthWord(isTx, frequency.khz(), session_.RadioBand);
    const ChannelFields fields = fieldsOf(isTx, channel);
    {
        // From the divider to the per-channel values, a cut link leaves the
        // channel half programmed; entering it again mends all of it.
        const ChangeInProgressNote note(session_, cutOffNote(isTx, channel));
        memory_.WriteEepromBlock(fields.divider, wordBytes(word.divider));
        const quint32 control =
            mergedControlWord(word.control, memory_.ReadEepromByte(fields.control));
        memory_.WriteEepromBlock(fields.control, wordBytes(control));
        const qint32 digits = frequency.wholeKhz();
        memory_.WriteEepromBlock(fields.digits, bcdBytes(digits));
        if (isTx) {
            session_.TxChannelKhz[static_cast<std::size_t>(channel)] = digits;
            recompute_(ChannelQuantity::Deviation);
            recompute_(ChannelQuantity::Balance);
        }
    }
    session_.LastChannelSeen = memory_.ReadRamByte(ram::kChannelInUse);
    if (session_.LastChannelSeen == channel) memory_.resetRadio();  // the radio takes the new words
}

}  // namespace korv
