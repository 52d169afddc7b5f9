#pragma once
// The start-up window: reads the port from config.txt, tests it, and leads
// into the main window ("Program Radio") or the port dialog. It names a
// program that holds the port and says when the slider library is missing.
// It also shows the progress of every read of the radio.

#include "AppContext.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace korv {

class WelcomeForm : public QWidget {
    Q_OBJECT
public:
    // The greeting, translated in the "app" context where shown.
    static constexpr const char* kWelcomeText = QT_TRANSLATE_NOOP(
        "app",
        "Welcome to the VELKOR KORV-QPSW.         Please have the unit turned on to prepare for "
        "establishing a serial link when we go to the next screen.  ");

    explicit WelcomeForm(AppContext& context, QWidget* parent = nullptr);
    ~WelcomeForm() override;

    // The window's load: version label, port from config.txt, caption, port test.
    void Load();
    // Reads the radio again for the main window's "Read Radio".
    void Load_Data();

    void setProgress(int value);
    void showProgress(bool visible);
    QPushButton* programRadioButton() const { return programRadioButton_; }
    // "Program Radio" disabled, and the notice line says why and what to do.
    void blockProgramRadio(const QString& why);
    // "Program Radio" enabled, and the notice line back to its usual text,
    // after `note` when there is one.
    void allowProgramRadio(const QString& note = {});
    // Why the port could not be opened, from the port's last error.
    QString portNotOpenedText() const;

    // Set by the program: open the main window, open the port dialog, read
    // the radio into the pages.
    std::function<void()> onProgramRadio;
    std::function<void()> onConfiguration;
    std::function<void()> initChnlInfo;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the slider library notice when the sliders cannot be made.
    void checkSliderLibrary();

    AppContext& context_;
    int busyListener_ = 0;
    QPushButton* configurationButton_;
    QPushButton* programRadioButton_;
    QPushButton* exitButton_;
    QLabel* notice_;
    QLabel* libraryNotice_;
    QLabel* versionLabel_;
    QProgressBar* progressBar_;
};

}  // namespace korv
