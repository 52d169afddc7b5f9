#include "WheelGuard.h"

#include <QEvent>
#include <QWidget>

namespace korv {

void WheelGuard::protect(QWidget* control) {
    // Qt::WheelFocus is Qt::StrongFocus plus the wheel's own bit.
    const int wheelBit = Qt::WheelFocus & ~Qt::StrongFocus;
    control->setFocusPolicy(static_cast<Qt::FocusPolicy>(control->focusPolicy() & ~wheelBit));
    control->installEventFilter(new WheelGuard(control));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
    event->ignore();  // not taken here: the parent may scroll
    return true;
}

}  // namespace korv
