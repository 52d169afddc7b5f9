#pragma once
// The Settings page of the main window: the radio's on/off settings as pairs
// of option buttons, one pair to a frame, and the transmit timeout in seconds.

#include "OptionPairs.h"

#include <QWidget>

#include <array>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace korv {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOptionCount = 2 * static_cast<int>(kOptionPairCount);

    explicit SettingsPage(QWidget* parent = nullptr);

    // Option1 to Option26 by their number.
    QRadioButton* option(int number) const;
    QGroupBox* frame(std::size_t pair) const { return frames_.at(pair); }
    // Text15: the transmit timeout in seconds.
    QLineEdit* timeoutBox() const { return text15_; }

private:
    void buildPair(std::size_t index);
    void addTimeoutBox(QGroupBox* frame);

    std::array<QGroupBox*, kOptionPairCount> frames_{};
    std::array<QBoxLayout*, kOptionPairCount> pairLayouts_{};  // the buttons' row in each frame
    std::array<QRadioButton*, kOptionCount> options_{};
    QLineEdit* text15_ = nullptr;
};

}  // namespace korv
