#pragma once
// The Settings page of the main window: the radio's on/off settings as pairs
// of option buttons, one pair to a frame, and the transmit timeout in seconds.
// A click writes the setting into the radio at once and hands what the
// Summary page shows of it to the main window (showOnSummary).

#include "OptionBytes.h"
#include "OptionPairs.h"

#include "EntryBoxes.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace korv {

class OptionSettings;
class RadioMemory;
class RadioSession;
struct TimeoutSetting;

class SettingsPage : public QWidget {
    Q_OBJECT
    // First, so that it is built before the reference bound to its text below.
    EntryBoxes boxes_;

public:
    static constexpr int kOptionCount = 2 * static_cast<int>(kOptionPairCount);

    explicit SettingsPage(QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Connects the page to the radio; the main window calls it once it has
    // built the page. Until then the buttons change nothing but themselves.
    void attach(RadioSession& session, RadioMemory& memory);
    // Runs the writes of a change made here (`work`) as one change of the
    // radio's programming record, by its caption ("Busy Channel TX Lockout"),
    // its value before and the value it is given; set by the main window.
    // Unset, the work just runs.
    std::function<void(const QString& control, const QString& from, const QString& to,
                       const std::function<void()>& work)>
        keepChange;

    // Writes the setting of `button` into the radio again, as a click on it
    // does, where the radio holds `radioHolds` instead ("Unmute", the other
    // button's caption): kept as a change from that word. The buttons shown
    // stay as they are.
    void writeAgain(const QString& button, const QString& radioHolds);

    // The text Text15 had when it got the focus or took its last entry;
    // leaving the box with other text restores it.
    QString& SavedBoxText = boxes_.savedText;
    // Gives the focus back to Text15 when it lost it because the main window
    // was locked for an exchange; the box keeps its saved text.
    void resumeFocus() { boxes_.resumeFocus(); }

    // Option1 to Option26 by their number.
    QRadioButton* option(int number) const;
    QGroupBox* frame(std::size_t pair) const { return frames_.at(pair); }
    // Text15: the transmit timeout in seconds.
    QLineEdit* timeoutBox() const { return timeoutSecondsBox_; }

    // A read of the radio: selects the button each option byte reading
    // chooses, and shows the transmit timeout (box, On or Off, box enabled
    // while on). The buttons' handlers run as for a click from code.
    void showOptions(const OptionByteValues& bytes);
    void showTimeout(const TimeoutSetting& timeout);

signals:
    // Switches the controls of channels 3 to 8 and the TX low power row on
    // or off, for the CSN Input pair.
    void enableChannels3To8(bool enabled);
    // Shows a setting's text on the Summary page's label `label` ("Label34(1)").
    void showOnSummary(const QString& label, const QString& text);
    // Every click that went to the radio, by the button's name ("Option2"),
    // a click written again included.
    void settingClicked(const QString& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TimeoutBox;

    void buildPair(std::size_t index);
    void addTimeoutBox(QGroupBox* frame);
    void watchButton(QRadioButton* button);
    // An option button's Click: selected by the user or from code
    // (`selected`), or clicked again while selected.
    void optionClicked(const QAbstractButton* button, bool selected);
    // Runs the click of the button named `name`, kept as a change from `from`.
    void runClick(const QByteArray& name, const QString& from);
    // Runs `work` through keepChange, when set.
    void keep(const char* control, const QString& from, const QString& to,
              const std::function<void()>& work);
    void takeTimeoutEntry();

    std::array<QGroupBox*, kOptionPairCount> frames_{};
    std::array<QBoxLayout*, kOptionPairCount> pairLayouts_{};  // the buttons' row in each frame
    std::array<QRadioButton*, kOptionCount> options_{};
    QLineEdit* timeoutSecondsBox_ = nullptr;

    // A user's click first selects the button (toggled), then reports the
    // click: the button toggled since the last press runs only once.
    const QAbstractButton* toggledSincePress_ = nullptr;

    std::unique_ptr<TimeoutBox> timeoutBox_;
    std::unique_ptr<OptionSettings> settings_;
};

}  // namespace korv
