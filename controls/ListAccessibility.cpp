#include "ListAccessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace korv {

namespace {

class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return list()->currentText();
        if (kind == QAccessible::Name && list()->accessibleName().isEmpty()) {
            // Without a name of its own, a label standing for it, else its entry.
            const QString named = QAccessibleWidget::text(kind);
            return named.isEmpty() ? list()->currentText() : named;
        }
        return QAccessibleWidget::text(kind);
    }

    // The entries while the popup shows them; the box a user types into.
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = parts();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = list()->lineEdit();
        if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(edit);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // An editable list hands its focus to its box.
        QLineEdit* edit = list()->lineEdit();
        return edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
    }

    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction(),
                QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override {
        if (action != QAccessibleActionInterface::showMenuAction() &&
            action != QAccessibleActionInterface::pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    QList<QWidget*> parts() const {
        QList<QWidget*> shown;
        if (list()->view()->isVisible()) shown << list()->view();
        if (QLineEdit* edit = list()->lineEdit()) shown << edit;
        return shown;
    }
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(QComboBox::staticMetaObject.className())) return nullptr;
    auto* list = qobject_cast<QComboBox*>(object);
    return list ? new ListAccessible(list) : nullptr;
}

}  // namespace

void installListAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace korv
