#pragma once
// The echo-checked exchange with the radio and its timer: the timer-driven
// send, re-synchronisation, recovery after a failure, the radio reset and
// the port probe. Every command to the radio goes through SendMessageChk,
// which sends one character at a time and checks that the radio echoes it
// twice. It reports its traffic by signals; the serial window's monitor
// (SerialMonitor) keeps what the panes show.

#include "Clock.h"
#include "CommPort.h"
#include "RadioSession.h"
#include "UserPrompts.h"

#include <QObject>

#include <functional>

namespace korv {

// What the characters of a reply that a caller uses must be.
enum class ReplyForm {
    Any,
    Hex,  // the radio's upper-case hex digits: memory read back
};

// What the protocol itself has taken of the line so far: the characters
// sent whose two echoes were awaited (each costs three characters on the
// line), and the sleeps the protocol prescribes (each exchange's wait, the
// re-synchronisation's pauses, the timer send's gap after each character).
// The polls for an echo are no part of it: they only wait for what the line
// brings anyway.
struct LineUsage {
    qint64 echoCheckedCharacters = 0;
    qint64 prescribedSleepMs = 0;
};

// What one echo-checked exchange brought back.
struct ExchangeReply {
    // The radio's text after the first line feed (all of it when none came),
    // at most 1024 characters; empty when nothing came or a `Hex` reply was
    // noisy. From the last attempt.
    QString text;
    // The last attempt's reply had its count of characters, of its form.
    bool whole = false;
    // 0, or the copy (1 or 2) of the most recent echo mismatch.
    int echoMismatch = 0;
};

// What a probe of a port found. Only a port that opened is usable: an entry
// that is no serial port, or one that failed to open, is not.
enum PortProbe : int {
    PortUsable = 0,
    PortInUse = 1,
    PortMissing = 2,
    PortUnusable = 3,
    PortNoAccess = 4,
};

class SerialLink : public QObject {
    Q_OBJECT
public:
    // Texts for the user, translated in the "link" context where shown.
    // The status pane while an exchange runs:
    static constexpr const char* kPleaseWait =
        QT_TRANSLATE_NOOP("link", "Serial Programming.  Please Wait.  ");
    // Asked before each recovery:
    static constexpr const char* kRestartQuestion = QT_TRANSLATE_NOOP(
        "link", "Attempting to restart serial comm. Make sure power is ON,then click on OK");
    // Told when recovery failed:
    static constexpr const char* kProgramEnding =
        QT_TRANSLATE_NOOP("link", "Communications With Radio have failed. Program Ending");

    SerialLink(RadioSession& session, CommPort& port, Clock& clock, UserPrompts& prompts,
               ProgramEnd& programEnd, QObject* parent = nullptr);
    ~SerialLink() override;

    // Sends `message` checking each echo, sleeps `wait` ms and takes the
    // reply; up to three attempts. An attempt fails when the reply is
    // shorter than `count`, when a `Hex` reply holds anything but hex digits
    // in its first `count` characters (its text is then emptied: a noisy
    // reply is never handed on), or when the line's error counts rose during
    // it. Takes the busy lock and leaves it held, for the caller's BusyScope
    // to release.
    ExchangeReply SendMessageChk(const QString& message, int wait, int count,
                                 ReplyForm form = ReplyForm::Any);
    // Queues `message` for the timer, without echo check, and returns once
    // the timer has finished the exchange, with the reply the timer took
    // (empty when none came).
    QString SendMessage(const QString& message, int wait);
    void SendQuestionMarks();
    void RestartComm();
    void RecovComm();
    // Restarts the radio, waits `wait` ms and re-synchronises: the radio is
    // back on the channel its own selection inputs choose.
    void Reset(int wait = 1000);
    // The transmit test: keys the transmitter, or unkeys it. The monitor
    // test: holds the squelch open, or closes it again. Both say whether the
    // radio took the command. Starting a test is never sent again after the
    // link had to be restored: the radio may have restarted on its hardware
    // channel, and a test on a channel the window does not show is worse
    // than none, so it is left off and false comes back.
    bool keyTransmitter(bool on);
    bool holdSquelchOpen(bool open);
    // Question marks, which the radio only echoes: the first exchange after
    // the port opens. By the timer, as the serial window sends, or checked.
    void wakeByTimer();
    void wakeChecked();
    // Probe of one port: a PortProbe (0 usable, 1 already open, 2 no such
    // port, 3 no serial port or it would not open, 4 no permission).
    int TestCom(int portNumber);

    // How many times the link was re-synchronised: a radio that was
    // restarted or recovered may be back in its power-on state since.
    int restarts() const { return restarts_; }

    // Everything this link has sent with its echoes awaited, and slept,
    // since it was made.
    const LineUsage& lineUsage() const { return lineUsage_; }

    CommPort& port() { return port_; }
    RadioSession& session() { return session_; }

    // Called as each echo-checked exchange begins, before anything is sent:
    // the command line ends there when interrupted, so a block already on
    // the line is always finished and the next one never starts.
    std::function<void()> beforeExchange;
    // Called between the steps of every wait on the radio (each poll for an
    // echo, each slice of a pause): the command line keeps its progress
    // display moving there. While it or `atStopPoint` is set, pauses are
    // cut into slices of at most kPauseSliceMs.
    std::function<void()> waiting;
    // Called where the link may stop without leaving a block half-sent to a
    // radio that answers: between the steps of the restart sequence, and
    // between the polls and pauses of an exchange that has already failed.
    // The command line ends there when interrupted, so Ctrl+C does not wait
    // for the retries against a radio that is off.
    std::function<void()> atStopPoint;
    // Called as each character of the message under way goes on the line,
    // before its echo is checked, with the count of its characters out so
    // far in this attempt.
    std::function<void(qsizetype sent)> characterSent;
    static constexpr int kPauseSliceMs = 50;

    // Waits for echoes by sleeping the full 6 ms a poll instead of waking
    // when input arrives; for radios that need the gap.
    void setPlainSleepPolling(bool plain) { plainSleep_ = plain; }

    // The idle timer's interval, ms: the serial window's "Character Delay".
    int characterDelay() const { return characterDelay_; }
    void setCharacterDelay(int ms);

signals:
    // An exchange begins: the "please wait" of the status pane.
    void exchangeStarted();
    // A message went out; `last` is its last character.
    void messageSent(QChar last);
    // A reply's text after its line feed.
    void replyReceived(const QString& reply);
    // The timer took a reply in: its text after the line feed, or all of it
    // when there was none.
    void timerReplyTaken(const QString& reply);
    // The timer starts sending a queued message.
    void timerSendStarted();
    // The link was re-synchronised (the start, a recovery, a reset the
    // program sent): the radio may be on its hardware channel with its
    // transmitter and squelch off, whatever was asked of it before. Sent
    // from inside the exchange that recovered: a listener notes it and acts
    // once that work is over.
    void linkRestarted();

private:
    // The serial window's timer tick.
    void onTimerTick();
    void checkEchoCopy(char sent, int copy, int& result);
    void pollOnce();
    // Sleeps `ms`, in slices that call the hooks when they are set;
    // `stoppable`: a stop point between the slices.
    void pause(int ms, bool stoppable);
    // Sleeps `ms` that the protocol prescribes, counting them.
    void prescribedSleep(int ms);
    void stopPoint();
    // The reply in the receive buffer; tells the serial window of it.
    QString takeReply();
    void setTimerEnabled(bool enabled);
    void updateTimerArming();
    void onReceive();
    void onCommEvent(int event);
    // Sends a command that starts a live test, without a retry after a
    // restore of the link; true when the radio took it.
    bool startTest(const QString& message, int wait);

    RadioSession& session_;
    CommPort& port_;
    Clock& clock_;
    UserPrompts& prompts_;
    ProgramEnd& programEnd_;
    std::unique_ptr<Timer> timer_;

    QByteArray rxBuffer_;
    QString syncText_;
    QString outMessage_;
    QString timerReply_;  // what the timer took last, for SendMessage
    bool sendDone_ = false;
    bool replyDone_ = false;
    char lastCharSent_ = 0;
    int sendWait_ = 0;
    int nextIndex_ = 1;
    bool timerEnabled_ = true;
    bool plainSleep_ = false;
    int characterDelay_ = 1;
    int restarts_ = 0;
    LineUsage lineUsage_;
    bool noResendAfterRestart_ = false;  // set by startTest for its exchange
};

}  // namespace korv
