/*
 * Chooses a helper window's corner by comparing the free room on both sides of the anchor, then
 * limits it to the screen.
 */
#include "WindowPlace.h"

#include <algorithm>

namespace korv {

QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& screen, int gap) {
    // QRect::right() is the last pixel inside, hence the +1 below: an anchor from 0 to 99 with gap
    // 8 gives x = 108.
    const int rightRoom = screen.right() - anchor.right() - gap;
    const int leftRoom = anchor.left() - screen.left() - gap;
    int x = 0;
    if (rightRoom >= size.width()) {
        x = anchor.right() + 1 + gap;
    } else if (leftRoom >= size.width()) {
        x = anchor.left() - gap - size.width();
    } else if (rightRoom >= leftRoom) {
        x = screen.right() + 1 - size.width();  // as far right as the screen goes
    } else {
        x = screen.left();
    }
    // The outer max() wins, so a window larger than the screen keeps its top-left corner visible.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    const int y =
        std::max(screen.top(), std::min(anchor.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace korv
