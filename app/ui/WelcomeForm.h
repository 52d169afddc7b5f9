#pragma once
// The start-up window: reads the port from config.txt, tests it, and leads
// into the main window ("Program Radio") or the port dialog. It names a
// program that holds the port and says when the slider library is missing.
// While the port cannot be opened it tries it again every two seconds and
// enables "Program Radio" once it opens, so a port freed or plugged in later
// needs no detour through the port dialog. It also shows the progress of
// every read of the radio.

#include "AppContext.h"

#include <QWidget>

#include <functional>
#include <memory>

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

    // How often a port that could not be opened is tried again.
    static constexpr int kPortWatchMs = 2000;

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
    // The same because port `port` cannot be opened now: the port is tried
    // again every kPortWatchMs and "Program Radio" enabled once it opens and
    // no other program holds it.
    void blockUntilPortOpens(int port, const QString& why);
    // The port is not tried any more (the main window opens it).
    void stopPortWatch();
    bool watchingPort() const;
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
    // Opens and closes port `port`, writing nothing: why it cannot be used,
    // or empty when it can.
    QString whyPortBlocked(int port);
    void tryWatchedPort();
    void showBlocked(const QString& why);

    AppContext& context_;
    int busyListener_ = 0;
    std::unique_ptr<Timer> portWatch_;
    int watchedPort_ = 0;  // the configured port, whatever the dialog's probes set meanwhile
    QPushButton* configurationButton_;
    QPushButton* programRadioButton_;
    QPushButton* exitButton_;
    QLabel* notice_;
    QLabel* libraryNotice_;
    QLabel* versionLabel_;
    QProgressBar* progressBar_;
};

}  // namespace korv
