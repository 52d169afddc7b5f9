#include "NoteLine.h"

#include <QResizeEvent>

namespace korv {

NoteLine::NoteLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The line keeps its height when empty, so the window does not jump.
    setMinimumHeight(fontMetrics().height());
}

void NoteLine::setNote(const QString& note) {
    note_ = note;
    setToolTip(note);
    setAccessibleDescription(note);
    fit();
}

void NoteLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void NoteLine::fit() {
    setText(fontMetrics().elidedText(note_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace korv
