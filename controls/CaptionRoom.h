#pragma once
// The width a window needs for the window manager to show its caption whole
// in the title bar, beside the window's icon and its buttons.

class QWidget;

namespace korv {

// The caption of `window` in the title bar's type (bold, as window managers
// set it) and room for the icon and three buttons, each about a line of type
// square, and as much again at either end of the caption.
int captionRoom(const QWidget& window);

}  // namespace korv
