#pragma once
// Taking a channel frequency typed by the technician: check it against the
// unit's band, round it to the channel raster, and program the channel's
// synthesizer words and frequency digits into the radio. A zero entry clears
// the channel in that direction.

#include "ChannelFrequency.h"
#include "ChannelQuantity.h"
#include "RadioMemory.h"

#include <QString>

#include <functional>
#include <optional>

namespace korv {

// What an entry shows besides the radio: the Frequency page and Summary
// page in the program, printed lines on the command line.
class FrequencyEntryView {
public:
    virtual ~FrequencyEntryView() = default;
    // The channel's box in that direction and its Summary label: the
    // frequency taken, or none for a cleared channel.
    virtual void showFrequency(bool isTx, int channel, ChannelFrequency frequency) = 0;
    // The main window is locked while the channel is programmed.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // The channel's TX low and high power (grid boxes and Summary labels).
    virtual void showChannelPower(int channel, int low, int high) = 0;
};

// The number an entry reads as, and whether the whole entry is a number.
struct ParsedEntry {
    double mhz = 0;
    bool isNumber = false;
    // A digit of another script: never a number, and never read as an
    // entry of 0 that would clear the channel.
    bool foreignDigit = false;
};
ParsedEntry parseFrequencyEntry(const QString& text);

// Whether `mhz` can be programmed into a unit whose band runs from
// `bandLowMhz` to `bandHighMhz`: within the band, with six kHz digits.
bool isStorableMhz(double mhz, double bandLowMhz, double bandHighMhz);

// "###.00000": whole MHz without leading zeros, a point, five decimals.
QString formatMhz(double mhz);

// The box text after the automatic "." that typing a fourth digit brings,
// or the text unchanged when no "." is due.
struct AutoDot {
    QString text;
    int caret;
    bool inserted;
};
AutoDot autoDot(const QString& text, int caret);

class FrequencyEntry {
public:
    enum class Outcome { Taken, Ignored, Cleared };

    // `recompute` recomputes one per-channel quantity of all channels (the
    // deviation and balance follow a channel's TX frequency).
    FrequencyEntry(RadioSession& session, RadioMemory& memory,
                   std::function<void(ChannelQuantity quantity)> recompute);

    // What an entry programs: the frequency on the raster, or none for an
    // entry that clears the channel; nothing for an entry it ignores.
    std::optional<ChannelFrequency> takenFrequency(const ParsedEntry& entry) const;
    // The same for a number in MHz (0 clears), as the command line gives it.
    std::optional<ChannelFrequency> takenFrequency(double mhz) const;

    // Takes the text of channel `channel`'s box, read once into a number;
    // `savedFreqText` becomes the text the box keeps when it is taken or
    // cleared.
    Outcome takeEntry(const QString& text, bool isTx, int channel, FrequencyEntryView& view,
                      QString& savedFreqText);
    // Takes a number in MHz (0 clears) as the box takes its text.
    Outcome takeEntry(double mhz, bool isTx, int channel, FrequencyEntryView& view);
    // Takes what an entry became (takenFrequency), as the box takes its text.
    Outcome takeEntry(std::optional<ChannelFrequency> taken, bool isTx, int channel,
                      FrequencyEntryView& view, QString& savedFreqText);

    // Programs `frequency` into channel `channel` and resets the radio when
    // it is using that channel.
    void ProgramChnlFreq(bool isTx, ChannelFrequency frequency, int channel);

private:
    Outcome take(std::optional<ChannelFrequency> taken, bool isTx, int channel,
                 FrequencyEntryView& view, QString* savedFreqText);
    bool isStorable(const ParsedEntry& entry) const;
    void giveChannelThePowerSettings(int channel, FrequencyEntryView& view);
    void clearChannel(bool isTx, int channel);

    RadioSession& session_;
    RadioMemory& memory_;
    std::function<void(ChannelQuantity)> recompute_;
};

}  // namespace korv
