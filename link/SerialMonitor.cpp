/*
 * Turns the link's signals into two running texts, status and reply, and announces each change by
 * a signal of its own. While showData_ is set, sent characters and replies are added; otherwise a
 * reply taken by the timer only adds a dash to the status.
 */
#include "SerialMonitor.h"

#include "SerialLink.h"

#include <QCoreApplication>

namespace korv {

SerialMonitor::SerialMonitor(SerialLink& link, QObject* parent)
    : QObject(parent),
      status_(QCoreApplication::translate("link", "Serial Programming.  Please Wait.") +
              QStringLiteral("\r\n")) {
    connect(&link, &SerialLink::exchangeStarted, this,
            [this] { setStatus(QCoreApplication::translate("link", SerialLink::kPleaseWait)); });
    // Only a message's last character arrives here: sending "abc" adds "c".
    connect(&link, &SerialLink::messageSent, this, [this](QChar last) {
        if (showData_) appendStatus(QString(last));
    });
    connect(&link, &SerialLink::replyReceived, this, [this](const QString& reply) {
        // Replies that come while showData_ is off are dropped, not kept for later.
        if (!showData_) return;
        reply_ += reply;
        emit replyAppended(reply);
    });
    connect(&link, &SerialLink::timerReplyTaken, this, [this] {
        if (!showData_) appendStatus(QStringLiteral("- "));
    });
    connect(&link, &SerialLink::timerSendStarted, this, &SerialMonitor::raiseRequested);
}

void SerialMonitor::clearPanes() {
    status_.clear();
    reply_.clear();
    emit panesCleared();
}

void SerialMonitor::setStatus(const QString& text) {
    status_ = text;
    emit statusReplaced(text);
}

void SerialMonitor::appendStatus(const QString& text) {
    status_ += text;
    emit statusAppended(text);
}

}  // namespace korv
