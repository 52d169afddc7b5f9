#include "FocusChain.h"

#include <QAbstractButton>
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

// Of a pair of option buttons, the one that is set: Space there changes
// nothing, where on the other one it would change the radio's setting.
QWidget* setButtonOfPair(QWidget* control) {
    auto* option = qobject_cast<QAbstractButton*>(control);
    if (!option || !option->autoExclusive() || option->isChecked()) return control;
    const auto siblings =
        option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton* sibling : siblings) {
        if (sibling->autoExclusive() && sibling->isChecked() && sibling->isEnabled() &&
            sibling->isVisibleTo(option->parentWidget()))
            return sibling;
    }
    return control;
}

}  // namespace

QList<QWidget*> controlsInReadingOrder(QWidget* area) {
    // Before the window is first shown the layout may not have placed its controls yet; the sort
    // needs their real positions.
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
        // A head from y 10 to 33 takes in middles at 21 and 30, while one at 40 starts the next
        // row. The reference points into the list, so it must not be used after the row is sorted.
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
        if (control->isEnabled()) return setButtonOfPair(control);
    }
    return nullptr;
}

void setTabRing(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

}  // namespace korv
