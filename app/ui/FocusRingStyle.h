#pragma once
// The program's style: the platform's own, except that the focus frame is a
// solid line that stands out from its surroundings (at least 3:1), not a
// faint tint, and that every control draws one: option buttons, check boxes,
// the tab strip, lists and text panes, and push buttons, whose own focus look
// cannot be told from a default button's.

#include <QProxyStyle>

namespace korv {

class FocusRingStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FocusRingStyle(const QString& baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    void drawRing(const QStyleOption& option, const QRect& rect, QPainter& painter) const;
};

// Puts FocusRingStyle over the application's current style, once, and has
// every window draw its focus from the moment it is shown: the first control
// that has the focus shows its frame before any key is pressed.
void useFocusRings();

}  // namespace korv
