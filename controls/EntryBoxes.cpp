#include "EntryBoxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korv {

void EntryBoxes::add(QWidget* control) {
    control->installEventFilter(this);
}

void EntryBoxes::resumeFocus() {
    if (suspended_ && suspended_->isEnabled()) suspended_->setFocus(Qt::OtherFocusReason);
}

namespace {

// Set on a box from the Enter it took until the user types, moves the
// cursor or clicks in it: the next character typed starts a new entry.
constexpr char kEntryTaken[] = "korvEntryTaken";

bool startsNewEntry(const QKeyEvent* key) {
    return !key->text().isEmpty() && key->text().at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

void EntryBoxes::entryTaken(QLineEdit* box) {
    if (!box->isEnabled()) return;  // locked for an exchange: it took nothing
    box->selectAll();
    // The selection alone is not enough: the window's lock during the
    // entry's exchanges, and the window system's focus changes after it, can
    // clear it while the box keeps the focus.
    box->setProperty(kEntryTaken, true);
}

bool EntryBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control) return false;
    auto* box = qobject_cast<QLineEdit*>(control);
    if (box && box->property(kEntryTaken).toBool()) {
        if (event->type() == QEvent::KeyPress) {
            box->setProperty(kEntryTaken, false);
            if (startsNewEntry(static_cast<QKeyEvent*>(event))) box->clear();
        } else if (event->type() == QEvent::MouseButtonPress ||
                   (event->type() == QEvent::FocusOut && control->isEnabled())) {
            box->setProperty(kEntryTaken, false);
        }
    }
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
