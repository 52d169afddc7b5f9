#include "CaptionRoom.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace korv {

namespace {

constexpr int kTitleBarGadgets = 4;  // the icon, minimise, maximise, close
constexpr int kCaptionPadding = 2;   // a gadget's room at either end of the caption
constexpr int kGadgetPadding = 4;

}  // namespace

int captionRoom(const QWidget& window) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) +
           (kTitleBarGadgets + kCaptionPadding) * (metrics.height() + kGadgetPadding);
}

}  // namespace korv
