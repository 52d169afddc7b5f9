#include "ButtonRowKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace korv {

namespace {

// -1 towards the row's start, +1 towards its end, 0 for other keys.
int stepOf(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return -1;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

ButtonRowKeys::ButtonRowKeys(const QList<QAbstractButton*>& row, QObject* parent)
    : QObject(parent), row_(row) {
    for (QAbstractButton* button : row_) button->installEventFilter(this);
}

bool ButtonRowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int step = stepOf(static_cast<QKeyEvent*>(event)->key());
    const qsizetype from = row_.indexOf(qobject_cast<QAbstractButton*>(watched));
    if (step == 0 || from < 0) return false;
    // A button that cannot take the focus now is passed over.
    for (qsizetype at = from + step; at >= 0 && at < row_.size(); at += step) {
        QAbstractButton* next = row_.at(at);
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);  // moved by a key: the focus frame shows
            break;
        }
    }
    return true;  // at an end the focus stays
}

}  // namespace korv
