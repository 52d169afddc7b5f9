#pragma once
// The serial window: the traffic panes of the link. Hidden in normal use; a
// technician opens it (Ctrl+Shift+S or --show-serial) to watch the exchange.

#include "SerialLink.h"

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QSlider;

namespace korv {

class SerialForm : public QWidget {
    Q_OBJECT
public:
    explicit SerialForm(SerialLink& link, QWidget* parent = nullptr);

    // Shows the window, or brings it up if hidden behind others.
    void showDiagnostic();

private:
    SerialLink& link_;
    QPlainTextEdit* text1_;
    QPlainTextEdit* text2_;
    QCheckBox* check1_;
    QSlider* slider1_;
};

}  // namespace korv
