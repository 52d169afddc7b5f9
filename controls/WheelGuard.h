#pragma once
// Keeps a passing mouse wheel from changing a control that writes to the
// radio: such a control turns with the wheel only while it has the keyboard
// focus, and a wheel turn no longer gives it the focus. Over an unfocused
// control the wheel goes on to the control's parent, as over a plain area.

#include <QObject>

class QWidget;

namespace korv {

class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Guards `control` for as long as it lives.
    static void protect(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QObject* parent) : QObject(parent) {}
};

}  // namespace korv
