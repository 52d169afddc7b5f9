#pragma once
// What the serial window shows of the link's traffic: the status pane (the
// "please wait" line and the last character of each message sent, or "- "
// for each reply while data is not shown), the reply pane (the replies'
// text while data is shown), and when the window comes to the front. The
// link reports its traffic; this keeps the panes' text, so the window can
// show it whenever it is opened.

#include <QObject>
#include <QString>

namespace korv {

class SerialLink;

class SerialMonitor : public QObject {
    Q_OBJECT
public:
    explicit SerialMonitor(SerialLink& link, QObject* parent = nullptr);

    const QString& statusText() const { return status_; }
    const QString& replyText() const { return reply_; }
    // "Show Data on Screen": the characters and replies, else "- " a reply.
    bool showData() const { return showData_; }
    void setShowData(bool show) { showData_ = show; }
    void clearPanes();  // "Clear and Continue"

signals:
    void statusReplaced(const QString& text);
    void statusAppended(const QString& text);
    void replyAppended(const QString& text);
    void panesCleared();
    // The timer send brings the serial window to the front of the window order.
    void raiseRequested();

private:
    void setStatus(const QString& text);
    void appendStatus(const QString& text);

    QString status_;
    QString reply_;
    bool showData_ = true;
};

}  // namespace korv
