#pragma once
// The Restore EE page of the main window: two option buttons, each starting a
// restore of the radio's EEPROM from a configuration file, one with and one
// without the power and squelch settings, and the progress of the writing.

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QRadioButton;

namespace korv {

class RestorePage : public QWidget {
    Q_OBJECT
public:
    explicit RestorePage(QWidget* parent = nullptr);

    // OPT_FRestore: restore including power and squelch settings.
    QRadioButton* fullRestoreButton() const { return fullRestoreButton_; }
    // OPT_PRestore: restore excluding them.
    QRadioButton* partialRestoreButton() const { return partialRestoreButton_; }
    // ProgressBar1, shown only while the image is written.
    QProgressBar* progressBar() const { return progressBar_; }
    // Sets the bar to the nearest whole value of a restore's progress.
    void setProgressValue(double value);

    // A click on either button starts a restore, with (true) or without
    // (false) the power and squelch settings; once it returns, the button
    // is cleared so that the next click starts another one.
    std::function<void(bool includesPower)> onRestoreChosen;

protected:
    // A click on an option's explanation is a click on the option.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* fullRestoreText_;
    QLabel* partialRestoreText_;
    const QLabel* pressedText_ = nullptr;  // the text the left button went down on
    QRadioButton* fullRestoreButton_;
    QRadioButton* partialRestoreButton_;
    QProgressBar* progressBar_;
};

}  // namespace korv
