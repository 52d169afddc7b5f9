#include "FocusRingStyle.h"

#include "Contrast.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace korv {

namespace {

// Qt draws the focus only after a key has moved it (and forgets that when a
// window is hidden); a window shown marks it moved, so the focus is seen at once.
class FocusShownFromTheStart : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) widget->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

}  // namespace

FocusRingStyle::FocusRingStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Whoever asks for the frame has the focus; the frame is drawn also when
    // the focus came by mouse, so it never goes missing.
    drawRing(*option, option->rect, *painter);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    const bool keyboardFocus =
        (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    if (!keyboardFocus) return;
    if (element == CE_PushButton) {
        // Inside the button's own outline, which a default button shares.
        drawRing(*option, subElementRect(SE_PushButtonFocusRect, option, widget), *painter);
    } else if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget)) {
        drawRing(*option, option->rect, *painter);  // a list or a text pane
    }
}

void FocusRingStyle::drawRing(const QStyleOption& option, const QRect& rect,
                              QPainter& painter) const {
    const QPalette& colours = option.palette;
    QColor behind = colours.color(QPalette::Window);
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
        frame && frame->backgroundColor.isValid()) {
        behind = frame->backgroundColor;  // a list entry, perhaps selected
    }
    const QColor ring = contrast::ringColour(
        colours.color(QPalette::Highlight),
        {behind, colours.color(QPalette::Base), colours.color(QPalette::Button)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void useFocusRings() {
    if (qobject_cast<FocusRingStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FocusRingStyle(QApplication::style()->name()));
    // The filter is the application's child, deleted with it.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    qApp->installEventFilter(new FocusShownFromTheStart(qApp));
    // The analyzer reports the leak at the end of the scope; the application owns its style.
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

}  // namespace korv
