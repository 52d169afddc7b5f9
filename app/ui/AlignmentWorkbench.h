#pragma once
// The alignment workbench of the main window: the alignment channel list,
// the transmit and monitor buttons, the receive-trim live test, and the three
// timers that keep the radio's test requests alive.

#include "AlignmentPage.h"
#include "AppContext.h"

#include <QObject>

#include <memory>

class QLabel;
class QPushButton;

namespace korv {

class FrequencyPage;

class AlignmentWorkbench : public QObject {
    Q_OBJECT
public:
    static constexpr int kHardwareEntry = AlignmentPage::kHardwareEntry;
    // The transmit and monitor buttons' captions while their tests are off,
    // translated in the "app" context where shown.
    static constexpr const char* kReceiving = QT_TRANSLATE_NOOP("app", "Receiving");
    static constexpr const char* kMonitor = QT_TRANSLATE_NOOP("app", "Monitor");

    AlignmentWorkbench(AppContext& context, QWidget& mainWindow, AlignmentPage& page,
                       const FrequencyPage& frequencyPage, QPushButton& transmit,
                       QPushButton& monitor, QLabel& restartNote);
    ~AlignmentWorkbench() override;

    // The list is about to open: every entry's text afresh.
    void rebuildList();
    // Selects an entry from code; its selection procedure runs when the
    // selected entry changes, before this returns.
    void selectEntry(int index);
    // The selection procedure of an entry (a user's choice runs it always).
    void runSelection(int index);

    void transmitClicked();
    void monitorClicked();
    void StartRxTrimLive();
    void StopRxTrimLive();
    void stopChannelTimer();
    // The end of the alignment work, on exit: the transmitter unkeyed and the
    // squelch closed if their tests run, the receive-trim live test ended,
    // and the radio back under its own channel selection, its channel choice
    // cleared. The list showing "Channel Controlled by Hardware" already is
    // no proof of that.
    void endAlignmentWork();
    // Leaving the Alignment page for another page: the receive-trim live
    // test ended, the radio back under its own channel selection and the
    // channel timer stopped; a running transmit or monitor test goes on,
    // unless handing the radio back restarted it.
    void leaveAlignmentPage();
    // The transmit test runs (its button reads "Transmitting").
    bool transmitting() const;
    // The radio was restarted or the link recovered, and the window has not
    // yet followed: the tests are still to be ended and the list's entry
    // chosen again.
    bool followPending() const { return followPending_; }

    // The receive-trim live test runs.
    bool RxTrimLive = false;

    // Timer1 keeps a chosen channel, Timer2 the live test.
    Timer& timer1() { return *channelTimer_; }
    Timer& timer2() { return *liveTestTimer_; }

private:
    void onLinkRestarted();
    void followRadio();
    // With a channel entry chosen, the radio uses another channel than shown.
    bool radioMovedOffTheChannel();
    void onTimer1();
    void onTimer2();
    void onTimer3();
    // The test control bits the window has set and keeps set for what it
    // shows (a chosen channel, a band edge); a restart of the radio clears
    // them all.
    int bitsKeptForTheTests() const;
    // The radio restarted without the link noticing (its power cycled
    // between two exchanges): the window shows what the radio does now.
    void showRestartedRadio();
    bool squelchHeldOpen() const;
    void setBandEdgeGroups(int enabledEdge);  // -1: both disabled
    void replaceEntry(int index, const QString& text);
    QString channelText(int index) const;
    QString oscillatorText(int index) const;
    int channelInUse();
    void setLit(QPushButton& button, bool lit, const QString& caption);
    void clearChannelChoice();

    AppContext& context_;
    QWidget& window_;
    AlignmentPage& page_;
    const FrequencyPage& frequencyPage_;
    QPushButton& transmit_;
    QPushButton& monitor_;
    QLabel& restartNote_;  // says that the radio restarted and ended the tests
    std::unique_ptr<Timer> channelTimer_;
    std::unique_ptr<Timer> liveTestTimer_;
    std::unique_ptr<Timer> transmitPaceTimer_;  // Timer3: paces the transmit loop
    std::unique_ptr<Timer> followTimer_;        // follows a restart once the lock is free
    bool txTick_ = false;
    bool followPending_ = false;
    int busyListener_ = 0;
};

}  // namespace korv
