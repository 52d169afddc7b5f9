#pragma once
// The Frequency page of the main window: the transmit and receive frequency
// of each of the radio's eight channels, in MHz, one row a channel.

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace korv {

class FrequencyPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChannelCount = 8;

    explicit FrequencyPage(QWidget* parent = nullptr);

    // Channel i + 1: its number label Label18(i), TX box Text31(i), RX box Text32(i).
    QLabel* channelLabel(int i) const { return label18_.at(static_cast<std::size_t>(i)); }
    QLineEdit* txBox(int i) const { return text31_.at(static_cast<std::size_t>(i)); }
    QLineEdit* rxBox(int i) const { return text32_.at(static_cast<std::size_t>(i)); }

private:
    std::array<QLabel*, kChannelCount> label18_{};
    std::array<QLineEdit*, kChannelCount> text31_{};
    std::array<QLineEdit*, kChannelCount> text32_{};
};

}  // namespace korv
