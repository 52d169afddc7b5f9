#pragma once
// The serial window: the traffic panes of the link. Hidden in normal use; a
// technician opens it (Ctrl+Shift+S or --show-serial) to watch the exchange.

#include "SerialLink.h"
#include "SerialMonitor.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QSlider;

namespace korv {

class SerialForm : public QWidget {
    Q_OBJECT
public:
    explicit SerialForm(SerialLink& link, QWidget* parent = nullptr);

    // Shows the window, or brings it up if hidden behind others. Shown from
    // hidden, it stands beside the window `besideWindow` names, not over it.
    void showDiagnostic();
    std::function<QWidget*()> besideWindow;
    // The panes' text, kept also while the window is hidden.
    SerialMonitor& monitor() { return monitor_; }

private:
    SerialLink& link_;
    SerialMonitor monitor_;
    QPlainTextEdit* statusPane_;
    QPlainTextEdit* replyPane_;
    QCheckBox* showDataBox_;
    QSlider* characterDelaySlider_;
};

}  // namespace korv
