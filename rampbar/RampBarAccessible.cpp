#include "RampBarAccessible.h"

#include "RampBar.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPushButton>

namespace rampslide {

namespace {

class RampBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RampBarAccessible(RampBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Only the step buttons are children; the thumb and the track are told by the value.
    int childCount() const override { return int(steps().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto buttons = steps();
        if (index < 0 || index >= int(buttons.size())) return nullptr;
        bar()->nameStepButtons();  // the host may have renamed the slider since it was shown
        return QAccessible::queryAccessibleInterface(buttons[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto buttons = steps();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (child && child->object() == buttons[i]) return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QPushButton* button : steps()) {
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (button->isVisible() && place.contains(x, y))
                return QAccessible::queryAccessibleInterface(button);
        }
        return nullptr;
    }

    QVariant currentValue() const override { return int(bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        bar()->moveByUser(static_cast<qint16>(value.toInt()));
    }
    QVariant maximumValue() const override { return int(bar()->max()); }
    QVariant minimumValue() const override { return int(bar()->min()); }
    QVariant minimumStepSize() const override { return int(bar()->smallChange()); }

private:
    RampBar* bar() const { return static_cast<RampBar*>(widget()); }
    std::array<QPushButton*, 2> steps() const { return bar()->stepButtons(); }
};

// Qt asks with each class name of the object's chain; the cast alone decides.
QAccessibleInterface* makeAccessible(const QString& /*className*/, QObject* object) {
    auto* bar = qobject_cast<RampBar*>(object);
    return bar ? new RampBarAccessible(bar) : nullptr;
}

// Installed on first use; the library's unloading takes it away again, so
// Qt never calls into a library that is gone.
struct FactoryRegistration {
    FactoryRegistration() { QAccessible::installFactory(makeAccessible); }
    ~FactoryRegistration() { QAccessible::removeFactory(makeAccessible); }
    FactoryRegistration(const FactoryRegistration&) = delete;
    FactoryRegistration& operator=(const FactoryRegistration&) = delete;
};

}  // namespace

void registerRampBarAccessible() {
    static FactoryRegistration registration;
}

}  // namespace rampslide
