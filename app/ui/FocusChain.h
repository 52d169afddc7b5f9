#pragma once
// The keyboard's way through a window: Tab goes where the eye goes, in
// reading order (rows from the top, each row from the left).

#include <QList>

class QWidget;

namespace korv {

// The controls of `area` that Tab reaches, in reading order.
QList<QWidget*> controlsInReadingOrder(QWidget* area);

// The control to start from in `area`: the first enabled one in reading
// order, or of a pair of option buttons the one set; none when the area has
// no control for the keyboard.
QWidget* firstControl(QWidget* area);

// Makes Tab go through the controls in the order given, and from the last
// back to the first.
void setTabRing(const QList<QWidget*>& controls);

}  // namespace korv
