#pragma once
// The Frequency page of the main window: the transmit and receive frequency
// of each of the radio's eight channels, in MHz, one row a channel. Enter in
// a box takes the entry into the radio.

#include "EntryBoxes.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace korv {

class FrequencyEntry;
class FrequencyEntryView;

class FrequencyPage : public QWidget {
    Q_OBJECT
    // First, so that it is built before the reference bound to its text below.
    EntryBoxes boxes_;

public:
    static constexpr int kChannelCount = 8;

    explicit FrequencyPage(QWidget* parent = nullptr);

    // Connects the page to the frequency entry and to where an entry is shown
    // (`view`); the main window calls it once it has built its pages. Until
    // then Enter takes nothing.
    void attach(FrequencyEntry& entry, FrequencyEntryView& view);
    // Runs the writes of an entry (`work`) as one change of the radio's
    // programming record, by its box ("channel 2 TX"), its text before and
    // the text it is given; set by the main window. Unset, the work just runs.
    std::function<void(const QString& control, const QString& from, const QString& to,
                       const std::function<void()>& work)>
        keepChange;

    // Channel i + 1: its number label Label18(i), TX box Text31(i), RX box Text32(i).
    QLabel* channelLabel(int i) const { return channelLabels_.at(static_cast<std::size_t>(i)); }
    QLineEdit* txBox(int i) const { return txBoxes_.at(static_cast<std::size_t>(i)); }
    QLineEdit* rxBox(int i) const { return rxBoxes_.at(static_cast<std::size_t>(i)); }
    // The TX boxes' texts as they stand.
    std::array<QString, kChannelCount> txTexts() const;
    // This page's part of switching channels 3 to 8 on or off: their rows.
    void setChannels3To8Enabled(bool enabled);
    // False while channels 3 to 8 are switched off (a two-channel unit).
    bool channels3To8Enabled() const;

    // The text the box with the focus had when it got the focus or when its
    // last entry was taken; leaving a box with other text restores it.
    QString& SavedFreqText = boxes_.savedText;

    // Gives the focus back to the box that lost it when the main window was
    // locked for an exchange; the box keeps its saved text.
    void resumeFocus() { boxes_.resumeFocus(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxOf(QObject* watched, bool& isTx, int& channel) const;
    // Handles a character typed into a channel frequency box (key code 13
    // for Enter, 8 for Backspace): Enter takes the entry, other keys may
    // bring the automatic ".".
    void EnterFreq(int keyCode, bool isTx, QLineEdit* box, int channel);
    void takeEntry(bool isTx, QLineEdit* box, int channel);
    // Runs `work` through keepChange, when set.
    void keep(const QString& control, const QString& from, const QString& to,
              const std::function<void()>& work);

    FrequencyEntry* entry_ = nullptr;
    FrequencyEntryView* view_ = nullptr;

    std::array<QLabel*, kChannelCount> channelLabels_{};
    std::array<QLineEdit*, kChannelCount> txBoxes_{};
    std::array<QLineEdit*, kChannelCount> rxBoxes_{};
};

}  // namespace korv
