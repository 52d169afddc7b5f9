#pragma once
// Where a helper window goes so that it does not cover the window it serves.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace korv {

// The top-left corner for a window of `size` beside `anchor` on `screen`:
// to its right if it fits there, else to its left, else on the side with
// more room, kept on the screen. Top edges aligned where the screen allows.
QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& screen, int gap = 8);

}  // namespace korv
