#include "FocusChain.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace korv {

namespace {

struct Placed {
    QWidget* control;
    QRect rect;  // in the area's coordinates
};

bool takesTabFocus(const QWidget* widget, const QWidget* area) {
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->isWindow() && !widget->focusProxy() &&
           widget->isVisibleTo(area);
}

}  // namespace

QList<QWidget*> controlsInReadingOrder(QWidget* area) {
    if (area->layout()) area->layout()->activate();
    QList<Placed> placed;
    for (QWidget* child : area->findChildren<QWidget*>()) {
        if (!takesTabFocus(child, area)) continue;
        placed.append({child, QRect(child->mapTo(area, QPoint(0, 0)), child->size())});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rect.center().y() < b.rect.center().y();
    });
    // A control whose middle lies within the first control of a row's
    // height belongs to that row; each row then reads from the left.
    QList<QWidget*> order;
    for (qsizetype first = 0; first < placed.size();) {
        const QRect& head = placed.at(first).rect;
        qsizetype end = first + 1;
        while (end < placed.size() && placed.at(end).rect.center().y() <= head.bottom()) ++end;
        std::stable_sort(placed.begin() + first, placed.begin() + end,
                         [](const Placed& a, const Placed& b) { return a.rect.x() < b.rect.x(); });
        for (qsizetype i = first; i < end; ++i) order.append(placed.at(i).control);
        first = end;
    }
    return order;
}

QWidget* firstControl(QWidget* area) {
    for (QWidget* control : controlsInReadingOrder(area)) {
        if (control->isEnabled()) return control;
    }
    return nullptr;
}

void setTabRing(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

}  // namespace korv
