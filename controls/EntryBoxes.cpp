#include "EntryBoxes.h"

#include <QEvent>
#include <QLineEdit>

namespace korv {

void EntryBoxes::add(QLineEdit* box) {
    box->installEventFilter(this);
}

void EntryBoxes::resumeFocus() {
    if (suspended_ && suspended_->isEnabled()) suspended_->setFocus(Qt::OtherFocusReason);
}

bool EntryBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::FocusIn) {
        if (box != suspended_) savedText = box->text();
        suspended_ = nullptr;
    } else if (event->type() == QEvent::FocusOut) {
        if (!box->isEnabled()) {
            suspended_ = box;  // the window was locked, the user did not leave
        } else if (box->text() != savedText) {
            box->setText(savedText);  // an entry that was not taken
        }
    }
    return false;
}

}  // namespace korv
