#include "EntryBoxes.h"

#include <QEvent>
#include <QLineEdit>

namespace korv {

void EntryBoxes::add(QWidget* control) {
    control->installEventFilter(this);
}

void EntryBoxes::resumeFocus() {
    if (suspended_ && suspended_->isEnabled()) suspended_->setFocus(Qt::OtherFocusReason);
}

void EntryBoxes::entryTaken(QLineEdit* box) {
    if (box->isEnabled()) box->selectAll();
}

bool EntryBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control) return false;
    auto* box = qobject_cast<QLineEdit*>(control);
    if (event->type() == QEvent::FocusIn) {
        if (box && control != suspended_) savedText = box->text();
        suspended_ = nullptr;
    } else if (event->type() == QEvent::FocusOut) {
        if (!control->isEnabled()) {
            suspended_ = control;  // the window was locked, the user did not leave
        } else if (undoOnLeave_ && box && box->text() != savedText) {
            box->setText(savedText);  // an entry that was not taken
        }
    }
    return false;
}

}  // namespace korv
