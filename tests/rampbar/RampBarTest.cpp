// The RampBar slider through the class-name loader: its steps, paging,
// dragging, placement, persistence and focus.

#include "RampBarFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace korv;
using namespace korv::testing;

namespace {

// Sliders built by the fixture are driven with simulated mouse and key events sent straight to
// their named parts, then judged by the Value property, the thumb's position and the number of
// Change and Move signals. This helper presses and releases at one point, so it never drags. Each
// call of make replaces the host window and deletes the slider before it, so pointers from an
// earlier call must not be used again. Events is created after make, which keeps the setup out of
// its counts.
void pressOn(QWidget* widget, int x) {
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(x, widget->height() / 2));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(x, widget->height() / 2));
}

}  // namespace

TEST_F(RampBarTest, PagingOnTheTrackStopsAtTheEnds) {
    struct Case {
        int min, max, large, start;
        bool right;
        int expected;
        int changes;
    };
    // A page that would overshoot is cut to the end and still counts as one change: 240 + 25 = 265
    // becomes 255, and -28 - 6 = -34 becomes -31. From the middle the full step is taken, as in 0
    // - 6 = -6.
    const Case cases[] = {
        {0, 255, 25, 240, true, 255, 1},
        {0, 255, 25, 255, true, 255, 0},  // at the end: nothing, no event
        {0, 255, 25, 100, true, 125, 1},
        {-31, 32, 6, -28, false, -31, 1},
        {-31, 32, 6, -31, false, -31, 0},
        {-31, 32, 6, 0, false, -6, 1},
    };
    for (const Case& c : cases) {
        QWidget* bar = make(c.min, c.max, c.start, c.large);
        Events events(bar);
        QWidget* track = part(bar, "Track");
        // The points lie close to the track's ends, so in the mid-range cases they are clear of
        // the thumb. The press goes to the track widget itself, even where the thumb covers that
        // end.
        pressOn(track, c.right ? track->width() - 2 : 1);
        EXPECT_EQ(value(bar), c.expected) << c.start;
        EXPECT_EQ(events.change.count(), c.changes) << c.start;
        EXPECT_EQ(events.move.count(), 0);
    }
}

TEST_F(RampBarTest, ButtonsStepOncePerPressAndStopAtTheEnds) {
    QWidget* bar = make(0, 63, 0);
    Events events(bar);
    pressOn(part(bar, "Minus"), 3);
    EXPECT_EQ(value(bar), 0);
    EXPECT_EQ(events.change.count(), 0);

    auto* plus = static_cast<QPushButton*>(part(bar, "Plus"));
    QTest::mousePress(plus, Qt::LeftButton);
    // The wait outlasts the button's own repeat delay by 200 ms, so a repeating button would have
    // carried the value past 1.
    QTest::qWait(plus->autoRepeatDelay() + 200);  // held: no repeat
    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_EQ(value(bar), 1);
    EXPECT_EQ(events.change.count(), 1);

    // Setting the value from outside raises no event, so the count is still 1 when the press at
    // the upper end is checked.
    bar->setProperty("Value", 63);
    pressOn(plus, 3);
    EXPECT_EQ(value(bar), 63);
    EXPECT_EQ(events.change.count(), 1);
}

TEST_F(RampBarTest, ThumbSitsWhereTheFormulaPutsIt) {
    // 3000 wide inside a one-pixel focus frame: buttons and thumb 3000/14,
    // track 12 x 3000/14; 32 of 0..63 is at 2357.14 x 32/63 + 214.29 = 1411.56.
    QWidget* bar = make(0, 63, 32, 6, 3002);
    // The position is measured from the "-" button, so the one-pixel frame drops out. The factor
    // 2357.14 is the thumb's travel: the track's 12 units less the thumb's own, 11 x 3000/14.
    EXPECT_EQ(thumbLeft(bar), 1412);
    EXPECT_EQ(part(bar, "Thumb")->width(), 214);

    bar->setProperty("Max", 127);  // stored, thumb stays
    EXPECT_EQ(thumbLeft(bar), 1412);
    bar->setProperty("Value", 32);  // the same value: nothing happens
    EXPECT_EQ(thumbLeft(bar), 1412);
    bar->hide();
    bar->show();  // placed for the value under the new range: 2357.14 x 32/127 + 214.29
    EXPECT_EQ(thumbLeft(bar), 808);

    bar->resize(1502, 20);  // resize puts the thumb at the left end
    // The left end is one button width from the start: (1502 - 2) / 14 = 107.14, rounded to 107.
    EXPECT_EQ(thumbLeft(bar), 107);
}

TEST_F(RampBarTest, HostSettingsRaiseNoEvents) {
    QWidget* bar = make(0, 255, 0);
    Events events(bar);
    // The order matters: after Value, Max falls to 7 and then Min rises to 7, leaving the empty
    // range 7..7. Even that must be stored without an event.
    for (const char* name : {"Value", "Max", "Min", "LargeChange", "SmallChange"}) {
        bar->setProperty(name, 7);
        EXPECT_EQ(bar->property(name).toInt(), 7) << name;  // stored exactly as set
    }
    EXPECT_EQ(events.change.count() + events.move.count(), 0);
}

TEST_F(RampBarTest, DraggingMovesOnEveryStepAndChangesOnceAtRelease) {
    for (const bool right : {true, false}) {
        QWidget* bar = make(-31, 32, 0, 6);
        Events events(bar);
        QWidget* thumb = part(bar, "Thumb");
        const QPoint grab(thumb->width() / 2, thumb->height() / 2);
        QTest::mousePress(thumb, Qt::LeftButton, {}, grab);
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            // The position is relative to the thumb, which follows the pointer, so the 60-pixel
            // moves add up. The travel is 11 x 298/14 = 234 pixels and about 115 to 119 lie on
            // either side of 0, so the end is reached on the second move. The later moves push
            // against it and still raise Move.
            QTest::mouseMove(thumb, grab + QPoint((right ? 60 : -60), 0));
        }
        EXPECT_EQ(events.move.count(), steps);
        EXPECT_EQ(events.change.count(), 0);  // nothing final during the drag
        EXPECT_EQ(value(bar), right ? 32 : -31);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, grab);
        EXPECT_EQ(events.change.count(), 1);
        EXPECT_EQ(value(bar), right ? 32 : -31);
    }
}

TEST_F(RampBarTest, DraggingPastEitherEndGivesExactlyMinAndMax) {
    struct Range {
        int min, max;
    };
    // Every range the program uses, on widths where a whole-unit end of the
    // travel would be off by a step or more.
    const Range ranges[] = {{0, 15}, {0, 63}, {-31, 32}, {0, 255}};
    for (const Range& range : ranges) {
        for (const int width : {60, 110, 112, 137, 300, 3002}) {
            for (const bool right : {false, true}) {
                // The start is the middle of the range, 7 for 0..15 and 0 for -31..32, so there is
                // room to drag both ways.
                QWidget* bar = make(range.min, range.max, (range.min + range.max) / 2, 1, width);
                Events events(bar);
                QWidget* thumb = part(bar, "Thumb");
                const QPoint grab(thumb->width() / 2, thumb->height() / 2);
                // The full width of the control is longer than the thumb's travel, so the pointer
                // passes the end wherever the thumb began. At width 60 the travel is only 11 x
                // 58/14 = 45.6 pixels, and in 0..255 one pixel is worth about 5.6 units, so an end
                // rounded to whole pixels could miss 255 by several.
                const QPoint past = grab + QPoint(right ? width : -width, 0);
                QTest::mousePress(thumb, Qt::LeftButton, {}, grab);
                QTest::mouseMove(thumb, past);
                // Read before the release, so the end value must already hold during the drag and
                // not be put right afterwards.
                const int whileDragged = value(bar);
                QTest::mouseRelease(thumb, Qt::LeftButton, {}, past);
                const int expected = right ? range.max : range.min;
                EXPECT_EQ(whileDragged, expected) << range.min << ".." << range.max << " " << width;
                EXPECT_EQ(value(bar), expected) << range.min << ".." << range.max << " " << width;
                EXPECT_EQ(events.change.count(), 1);
            }
        }
    }
}

TEST_F(RampBarTest, ADisabledSliderIgnoresTheMouse) {
    QWidget* bar = make(0, 255, 128, 25);
    // Disabling the host disables its children as well, so no part of the slider needs a setting
    // of its own.
    host->setEnabled(false);  // as the host's window is locked during an exchange
    Events events(bar);
    QWidget* track = part(bar, "Track");
    pressOn(track, 1);
    pressOn(track, track->width() - 2);
    pressOn(part(bar, "Plus"), 3);
    QWidget* thumb = part(bar, "Thumb");
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseMove(thumb, QPoint(-200, 5));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(-200, 5));
    EXPECT_EQ(value(bar), 128);
    EXPECT_EQ(events.change.count() + events.move.count(), 0);
}

TEST_F(RampBarTest, AClickOnTheThumbRaisesChangeWithoutChangingTheValue) {
    QWidget* bar = make(0, 255, 128, 25);
    Events events(bar);
    QWidget* thumb = part(bar, "Thumb");
    pressOn(thumb, thumb->width() / 2);
    EXPECT_EQ(value(bar), 128);
    // For the thumb, Change marks the release and not a new value. This differs from the buttons
    // and the track, which stay silent when the value cannot move.
    EXPECT_EQ(events.change.count(), 1);
    EXPECT_EQ(events.move.count(), 0);
}

TEST_F(RampBarTest, EmptyRangeAndOutOfRangeValuesStayUsable) {
    QWidget* bar = make(5, 5, 9);
    // The 298 is the width of 300 given by make less the two frame pixels, so the thumb is
    // expected at 21.
    EXPECT_EQ(thumbLeft(bar), qRound(298 / 14.0));  // left end, no division by zero
    EXPECT_EQ(value(bar), 9);

    bar = make(0, 255, 2000, 25);
    QWidget* thumb = part(bar, "Thumb");
    EXPECT_LE(thumb->geometry().right(), bar->width());  // still on the control, clickable
    Events events(bar);
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(thumb->width() / 2, 10));
    QTest::mouseMove(thumb, QPoint(thumb->width() / 2 - 30, 10));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(thumb->width() / 2 - 30, 10));
    // A value set from outside may lie beyond the range, but one that comes from a drag must lie
    // within it.
    EXPECT_GE(value(bar), 0);
    EXPECT_LE(value(bar), 255);
    EXPECT_EQ(events.change.count(), 1);
}

TEST_F(RampBarTest, PersistedPropertiesRoundTripWithDefaultsLeftOut) {
    QString error;
    QWidget parent;
    QWidget* fresh = createRampBar(loader, &parent, {}, &error);
    ASSERT_NE(fresh, nullptr) << error.toStdString();
    QVariantMap bag;
    QMetaObject::invokeMethod(fresh, "WriteProperties", Q_RETURN_ARG(QVariantMap, bag));
    EXPECT_TRUE(bag.isEmpty());

    fresh->setProperty("Max", 32);
    fresh->setProperty("Min", -31);
    fresh->setProperty("LargeChange", 6);
    QMetaObject::invokeMethod(fresh, "WriteProperties", Q_RETURN_ARG(QVariantMap, bag));
    // Value and SmallChange were never set, so they are missing from the bag. The loaded slider
    // must fill them from its own defaults, which is why all five properties are compared below.
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("Max"), 32},
                                {QStringLiteral("Min"), -31},
                                {QStringLiteral("LargeChange"), 6}}));

    QWidget* loaded = createRampBar(loader, &parent, bag, &error);
    ASSERT_NE(loaded, nullptr);
    for (const char* name : {"Value", "Max", "Min", "LargeChange", "SmallChange"}) {
        EXPECT_EQ(loaded->property(name), fresh->property(name)) << name;
    }
}

TEST_F(RampBarTest, TakesTheFocusAsOneWholeAndKeepsItWhileStepping) {
    QWidget* bar = make(0, 63, 10, 6);
    auto* other = new QLineEdit(host.get());
    other->setGeometry(0, 0, 10, 10);
    // Put beneath the slider, the line edit holds the focus at the start without covering the
    // parts under test.
    other->lower();
    other->show();
    host->activateWindow();
    // Focus is given only within an active window, so the test cannot go on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());

    int focusIns = 0;
    int focusOuts = 0;
    struct Counter : QObject {
        int& ins;
        int& outs;
        Counter(int& i, int& o) : ins(i), outs(o) {}
        // The filter is installed on the slider alone, so focus events of its parts are not
        // counted. Returning false lets each event go on to the slider.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) ++ins;
            if (e->type() == QEvent::FocusOut) ++outs;
            return false;
        }
    } counter(focusIns, focusOuts);
    bar->installEventFilter(&counter);

    pressOn(part(bar, "Plus"), 3);
    pressOn(part(bar, "Plus"), 3);
    pressOn(part(bar, "Track"), 1);
    EXPECT_TRUE(bar->hasFocus());
    // From 10, two steps give 11 and 12, and a page of 6 to the left gives 6.
    EXPECT_EQ(value(bar), 6);
    EXPECT_EQ(focusIns, 1);
    EXPECT_EQ(focusOuts, 0);
    for (const char* name : {"Minus", "Track", "Thumb", "Plus"}) {
        EXPECT_EQ(part(bar, name)->focusPolicy(), Qt::NoFocus) << name;
    }

    Events events(bar);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_PageDown);
    // Right and Left cancel out, as do the two page keys, so the value returns to 6. The four
    // Change events are what show that every key acted.
    EXPECT_EQ(value(bar), 6);
    EXPECT_EQ(events.change.count(), 4);
    bar->removeEventFilter(&counter);
}

TEST_F(RampBarTest, LibraryKnowsItsInstancesAndItsRegistration) {
    EXPECT_TRUE(loader.canUnloadNow(QStringLiteral("RampSlide.RampBar")));  // not loaded yet
    {
        // The inner scope destroys the parent and with it the slider. Once that last instance is
        // gone, the library may be unloaded again.
        QWidget parent;
        QString error;
        ASSERT_NE(createRampBar(loader, &parent, {}, &error), nullptr) << error.toStdString();
        EXPECT_FALSE(loader.canUnloadNow(QStringLiteral("RampSlide.RampBar")));
    }
    EXPECT_TRUE(loader.canUnloadNow(QStringLiteral("RampSlide.RampBar")));

    QString error;
    EXPECT_EQ(loader.create(QStringLiteral("RampSlide.NoSuchControl"), nullptr, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}
