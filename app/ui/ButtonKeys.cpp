/*
 * An application-wide event filter that turns a plain Enter key press on an enabled push button
 * into a click and lets other events through.
 */
#include "ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace korv {

ButtonKeys::ButtonKeys(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries the keypad modifier, so that one is masked out; Ctrl+Enter, say, is
    // passed on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat()) button->click();
    return true;
}

}  // namespace korv
