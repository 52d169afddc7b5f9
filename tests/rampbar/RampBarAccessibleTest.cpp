// What a screen reader learns of a RampBar made by class name: a slider with
// its value and range, named by the host, whose step buttons say what they
// do, and which a reader can move as the keys do. (That its value changes
// are announced needs a running bridge: tests/accessibility checks it.)

#include "RampBarFixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

using namespace korv;
using namespace korv::testing;

namespace {

QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

}  // namespace

TEST_F(RampBarTest, AScreenReaderFindsASliderWithItsValueAndRange) {
    QWidget* bar = make(-31, 32, 5);
    bar->setProperty("SmallChange", 2);
    bar->setAccessibleName(QStringLiteral("TX Frequency Trim"));
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), QStringLiteral("TX Frequency Trim"));
    QAccessibleValueInterface* values = slider->valueInterface();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->currentValue().toInt(), 5);
    EXPECT_EQ(values->minimumValue().toInt(), -31);
    EXPECT_EQ(values->maximumValue().toInt(), 32);
    EXPECT_EQ(values->minimumStepSize().toInt(), 2);
    bar->setProperty("Value", -7);
    EXPECT_EQ(values->currentValue().toInt(), -7);

    // Its parts are its two step buttons, named for what they do; their
    // captions stay "-" and "+". The thumb and the track are the value.
    ASSERT_EQ(slider->childCount(), 2);
    EXPECT_EQ(slider->child(0)->text(QAccessible::Name), QStringLiteral("TX Frequency Trim down"));
    EXPECT_EQ(slider->child(1)->text(QAccessible::Name), QStringLiteral("TX Frequency Trim up"));
    EXPECT_EQ(slider->indexOfChild(slider->child(1)), 1);
    // A reader asking past either end gets no part.
    EXPECT_EQ(slider->child(-1), nullptr);
    EXPECT_EQ(slider->child(2), nullptr);
    EXPECT_EQ(static_cast<QPushButton*>(part(bar, "Minus"))->text(), QStringLiteral("-"));
    EXPECT_EQ(static_cast<QPushButton*>(part(bar, "Plus"))->text(), QStringLiteral("+"));
    EXPECT_EQ(slider->indexOfChild(QAccessible::queryAccessibleInterface(part(bar, "Thumb"))), -1);
}

// Named before it is shown, as a page names its sliders, the buttons are
// named when it shows, for a reader that asks a button first; without a
// name of their slider they still say what they do.
TEST_F(RampBarTest, TheStepButtonsAreNamedWhenTheSliderShows) {
    QWidget* bar = make(0, 63, 32);
    EXPECT_EQ(spokenName(part(bar, "Minus")), QStringLiteral("Down"));
    EXPECT_EQ(spokenName(part(bar, "Plus")), QStringLiteral("Up"));
    host->hide();
    bar->setAccessibleName(QStringLiteral("Audio PA Gain"));
    host->show();
    EXPECT_EQ(spokenName(part(bar, "Minus")), QStringLiteral("Audio PA Gain down"));
    EXPECT_EQ(spokenName(part(bar, "Plus")), QStringLiteral("Audio PA Gain up"));
}

// A reader that sets the value moves the slider as a user does: within its
// range, with a Change for the host to act on, and not while it is locked.
TEST_F(RampBarTest, AScreenReaderMovesTheSliderAsTheKeysDo) {
    struct Case {
        int asked;
        bool enabled;
        int expected;
        int changes;
    };
    const Case cases[] = {
        {40, true, 40, 1},  {80, true, 63, 1},  // kept to Max
        {-5, true, 0, 1},                       // kept to Min
        {10, true, 10, 0},                      // where it is: no Change
        {40, false, 10, 0},                     // locked by the host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        QWidget* bar = make(0, 63, 10);
        bar->setEnabled(c.enabled);
        Events events(bar);
        QAccessible::queryAccessibleInterface(bar)->valueInterface()->setCurrentValue(c.asked);
        EXPECT_EQ(value(bar), c.expected);
        EXPECT_EQ(events.change.count(), c.changes);
        EXPECT_EQ(events.move.count(), 0);
    }
}
