#include "SerialLink.h"

#include "CommErrors.h"
#include "Hex.h"
#include "RadioCommands.h"

#include <QCoreApplication>

#include <algorithm>

namespace korv {

namespace {

constexpr int kPollMs = 6;         // one poll for an echo
constexpr int kPollsPerCopy = 50;  // the 50th poll counts as a miss
constexpr int kAttempts = 3;
constexpr int kMaxReply = 1024;  // the EEPROM dump is the longest reply
constexpr int kTimerLoadInterval = 500;
// How long a try waits when the lost device is not back yet: udev makes the
// by-id link a moment after the adapter is plugged in again.
constexpr int kReopenWaitMs = 1000;

// The quoted text, and on a line of its own what the port leads to.
QString withWhereabouts(const char* text, const CommPort& port) {
    const QString told = QCoreApplication::translate("link", text);
    const QString where = port.whereabouts();
    return where.isEmpty() ? told : told + QLatin1Char('\n') + where;
}

}  // namespace

SerialLink::SerialLink(RadioSession& session, CommPort& port, Clock& clock, UserPrompts& prompts,
                       ProgramEnd& programEnd, QObject* parent)
    : QObject(parent),
      session_(session),
      port_(port),
      clock_(clock),
      prompts_(prompts),
      programEnd_(programEnd),
      timer_(clock.createTimer()) {
    timer_->onTick = [this] { onTimerTick(); };
    timer_->setInterval(kTimerLoadInterval);
    connect(&port_, &CommPort::received, this, &SerialLink::onReceive);
    connect(&port_, &CommPort::commEvent, this, &SerialLink::onCommEvent);
    updateTimerArming();
}

SerialLink::~SerialLink() = default;

ExchangeReply SerialLink::SendMessageChk(const QString& message, int wait, int count,
                                         ReplyForm form) {
    if (beforeExchange) beforeExchange();
    setTimerEnabled(false);
    emit exchangeStarted();
    sendDone_ = false;
    ExchangeReply reply;
    const QByteArray bytes = message.toLatin1();
    const int restartsBefore = restarts_;

    for (int attempt = 1; attempt <= kAttempts && !sendDone_; ++attempt) {
        // Pending events run with the windows locked, so input queued during
        // the work (a held key's repeats, a click) is dropped instead of
        // starting a second exchange inside this one.
        session_.BeginBusy();
        clock_.processEvents();
        if (session_.CommFailed) stopPoint();
        RecovComm();
        session_.BeginBusy();
        if (noResendAfterRestart_ && restarts_ != restartsBefore) {
            setTimerEnabled(true);
            break;
        }
        rxBuffer_ += port_.input();  // stale input, dropped at the first character
        const auto lineErrorsBefore = port_.lineErrorCounts();

        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (session_.CommFailed) break;
            const char ch = bytes.at(i);
            rxBuffer_.clear();
            port_.output(QByteArray(1, ch));
            ++lineUsage_.echoCheckedCharacters;
            lastCharSent_ = ch;
            if (characterSent) characterSent(i + 1);
            // Both copies are awaited and checked even when the first failed.
            checkEchoCopy(ch, 1, reply.echoMismatch);
            checkEchoCopy(ch, 2, reply.echoMismatch);
        }
        emit messageSent(QLatin1Char(lastCharSent_));

        pause(wait, session_.CommFailed);
        setTimerEnabled(true);

        rxBuffer_ += port_.input();
        reply.text.clear();
        reply.whole = true;
        if (!rxBuffer_.isEmpty()) {
            reply.text = takeReply();
            sendDone_ = false;
            replyDone_ = true;
        }
        if (count != 0 && reply.text.size() < count) reply.whole = false;
        if (form == ReplyForm::Hex && !isRadioHex(QStringView(reply.text).left(count))) {
            reply.text.clear();
            reply.whole = false;
        }
        if (!reply.whole) session_.CommFailed = true;
        if (lineErrorsRose(lineErrorsBefore, port_.lineErrorCounts())) session_.CommFailed = true;
        if (!session_.CommFailed) sendDone_ = true;
    }
    updateTimerArming();
    return reply;
}

void SerialLink::checkEchoCopy(char sent, int copy, int& result) {
    int polls = 0;
    while (rxBuffer_.isEmpty() && polls < kPollsPerCopy) {
        pollOnce();
        ++polls;
        if (waiting) waiting();
        // A copy awaited after the exchange has failed sends nothing more.
        if (session_.CommFailed) stopPoint();
    }
    if (polls == kPollsPerCopy) session_.CommFailed = true;
    if (rxBuffer_.isEmpty() || rxBuffer_.at(0) != sent) {
        session_.CommFailed = true;
        result = copy;
    }
    // Everything after the echo stays: when the program was held up, the
    // start of the reply is already there, and cutting it would fail the dump.
    rxBuffer_.remove(0, 1);
}

void SerialLink::pollOnce() {
    if (plainSleep_) {
        clock_.sleepMs(kPollMs);
    } else {
        port_.waitForInput(kPollMs);
    }
    rxBuffer_ += port_.input();
}

void SerialLink::pause(int ms, bool stoppable) {
    if (!waiting && !atStopPoint) {
        prescribedSleep(ms);
        return;
    }
    for (int left = ms; left > 0; left -= kPauseSliceMs) {
        if (stoppable) stopPoint();
        prescribedSleep(std::min(left, kPauseSliceMs));
        if (waiting) waiting();
    }
    if (stoppable) stopPoint();
}

void SerialLink::prescribedSleep(int ms) {
    lineUsage_.prescribedSleepMs += ms;
    clock_.sleepMs(ms);
}

void SerialLink::stopPoint() {
    if (atStopPoint) atStopPoint();
}

QString SerialLink::takeReply() {
    QString reply = QString::fromLatin1(rxBuffer_);
    const qsizetype lineFeed = reply.indexOf(QLatin1Char('\n'));
    if (lineFeed >= 0) {
        reply = reply.mid(lineFeed + 1, kMaxReply);
        emit replyReceived(reply);
    }
    return reply;
}

QString SerialLink::SendMessage(const QString& message, int wait) {
    timerReply_.clear();
    sendDone_ = false;
    replyDone_ = false;
    outMessage_ = message;
    sendWait_ = wait;
    timer_->setInterval(wait);
    sendDone_ = true;
    updateTimerArming();
    while (!replyDone_) clock_.waitForEvents(50);
    return timerReply_;
}

void SerialLink::onTimerTick() {
    const int index = nextIndex_ == 0 ? 1 : nextIndex_;
    if (!outMessage_.isEmpty() && index <= outMessage_.size()) {
        // The start-up window shows the normal cursor exactly when the lock is free.
        if (!session_.Busy()) {
            emit exchangeStarted();
            session_.BeginBusy();
        }
        emit timerSendStarted();
        const QByteArray bytes = outMessage_.toLatin1();
        for (qsizetype i = index - 1; i < bytes.size(); ++i) {
            port_.output(QByteArray(1, bytes.at(i)));
            lastCharSent_ = bytes.at(i);
            prescribedSleep(kPollMs);
        }
        emit messageSent(QLatin1Char(lastCharSent_));
        nextIndex_ = static_cast<int>(bytes.size()) + 1;
    } else if (!outMessage_.isEmpty()) {
        timer_->setInterval(sendWait_);
        outMessage_.clear();
        sendDone_ = true;
    } else {
        timer_->setInterval(characterDelay_);
        nextIndex_ = 1;
        if (!rxBuffer_.isEmpty()) {
            timerReply_ = takeReply();
            sendDone_ = false;
            replyDone_ = true;
            emit timerReplyTaken(timerReply_);
        } else if (sendDone_) {
            sendDone_ = false;
            replyDone_ = true;
        }
        rxBuffer_.clear();
    }
    updateTimerArming();
}

void SerialLink::setTimerEnabled(bool enabled) {
    timerEnabled_ = enabled;
    updateTimerArming();
}

// An idle tick (nothing queued, nothing received, nothing to report) changes
// nothing, so the real timer only runs while a tick has work to do: the
// program then costs no CPU between exchanges.
void SerialLink::updateTimerArming() {
    const bool work = !outMessage_.isEmpty() || !rxBuffer_.isEmpty() || sendDone_;
    if (timerEnabled_ && !work) {
        // What the skipped idle ticks would have done.
        timer_->setInterval(characterDelay_);
        nextIndex_ = 1;
    }
    timer_->setEnabled(timerEnabled_ && work);
}

void SerialLink::setCharacterDelay(int ms) {
    characterDelay_ = ms;
    updateTimerArming();
}

void SerialLink::onReceive() {
    rxBuffer_ += port_.input();
    updateTimerArming();
}

void SerialLink::onCommEvent(int event) {
    if (isLineFault(event)) session_.CommFailed = true;
}

void SerialLink::SendQuestionMarks() {
    syncText_ = QString::fromLatin1(port_.input());
    for (int i = 0; i < 4; ++i) {
        stopPoint();
        port_.output("?");
        pause(100, true);
    }
    syncText_ = QString::fromLatin1(port_.input());
    pause(1000, true);
}

void SerialLink::RestartComm() {
    session_.CommFailed = true;
    for (int attempt = 1; attempt <= 5 && session_.CommFailed; ++attempt) {
        // A device that went away is opened again through the port's link,
        // which leads to the new device once the adapter is back.
        if (port_.deviceLost()) {
            port_.close();
            if (port_.open() != NoCommError) {
                pause(kReopenWaitMs, true);
                continue;
            }
        }
        SendQuestionMarks();
        if (syncText_ != QLatin1String("????????")) continue;
        // A character at a time, a second for the answer after the last.
        const QByteArray resync = command::resync().toLatin1();
        for (qsizetype i = 0; i < resync.size(); ++i) {
            stopPoint();
            port_.output(resync.mid(i, 1));
            pause(i + 1 < resync.size() ? 100 : 1000, true);
        }
        syncText_ = QString::fromLatin1(port_.input());
        session_.CommFailed =
            !(syncText_.startsWith(QLatin1String("**0066")) && syncText_.size() == 12);
    }
    if (!session_.CommFailed) {
        ++restarts_;
        emit linkRestarted();
    }
}

void SerialLink::RecovComm() {
    if (!session_.CommFailed) return;
    prompts_.message(withWhereabouts(kRestartQuestion, port_));
    RestartComm();
    if (session_.CommFailed) {
        // A change cut off half-way leaves the radio in a state the user
        // must hear of before the program is gone.
        const QString note = session_.cutOffNote();
        if (!note.isEmpty()) prompts_.message(note);
        prompts_.message(withWhereabouts(kProgramEnding, port_));
        port_.close();
        programEnd_.endProgramOnLinkFailure();
    }
}

void SerialLink::Reset(int wait) {
    SendMessageChk(command::reset(), wait, 0);
    RestartComm();
}

bool SerialLink::keyTransmitter(bool on) {
    if (on) return startTest(command::transmit(true), 1000);
    SendMessageChk(command::transmit(false), 1000, 0);
    return !session_.CommFailed;
}

bool SerialLink::holdSquelchOpen(bool open) {
    if (open) return startTest(command::monitor(true), 5);
    SendMessageChk(command::monitor(false), 5, 0);
    return !session_.CommFailed;
}

bool SerialLink::startTest(const QString& message, int wait) {
    const int restartsBefore = restarts_;
    struct NoResend {  // cleared also when the program ends inside the exchange
        bool& flag;
        ~NoResend() { flag = false; }
    };
    noResendAfterRestart_ = true;
    const NoResend noResend{noResendAfterRestart_};
    SendMessageChk(message, wait, 0);
    return restarts_ == restartsBefore && !session_.CommFailed;
}

void SerialLink::wakeByTimer() {
    SendMessage(command::questionMarks(), 5);
}

void SerialLink::wakeChecked() {
    SendMessageChk(command::questionMarks(), 5, 0);
}

int SerialLink::TestCom(int portNumber) {
    // While the link holds the port, its number cannot change: every port
    // then reads as in use.
    if (port_.isOpen()) return PortInUse;
    port_.setPortNumber(portNumber);
    const int error = port_.open();
    switch (error) {
        case NoCommError:
            // Opened and closed, nothing written: whatever device is behind
            // a port number (a modem, a UPS) hears nothing of the probe.
            port_.close();
            return PortUsable;
        case PortAlreadyOpen:
            return PortInUse;
        case InvalidPortNumber:
            return PortMissing;
        case PortAccessDenied:
            return PortNoAccess;
        default:
            return PortUnusable;
    }
}

}  // namespace korv
