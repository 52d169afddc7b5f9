// What a keyboard user sees and can do in every window: a keyed radio shows
// on its button, the focus is drawn so that it can be seen, Enter presses a
// button, Ctrl+Tab goes from page to page, every control has a name for a
// screen reader, and the serial window stays out of the way.

#include "Contrast.h"
#include "ShownWindows.h"
#include "WindowPlace.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace korv;
using namespace korv::testing;

namespace {

QString nameOf(const QWidget* widget) {
    if (!widget) return QStringLiteral("(none)");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The pixels whose two looks differ by at least the ring minimum.
int pixelsStandingOut(const QImage& before, const QImage& after) {
    if (before.size() != after.size()) return -1;
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrast::ratio(before.pixelColor(x, y), after.pixelColor(x, y)) >=
                contrast::kRingMinimum)
                ++count;
        }
    }
    return count;
}

// The pixels a focus frame adds (those that change when the focus comes)
// that stand out from the window's background by at least the ring minimum.
int ringPixels(const QImage& without, const QImage& with, const QColor& background) {
    if (without.size() != with.size()) return -1;
    int count = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor now = with.pixelColor(x, y);
            if (now != without.pixelColor(x, y) &&
                contrast::ratio(now, background) >= contrast::kRingMinimum)
                ++count;
        }
    }
    return count;
}

QImage look(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A frame of 6 x 6 pixels at least: more than a text caret ever paints.
constexpr int kRingPixels = 24;

}  // namespace

// The transmit and monitor buttons turn a strong colour, in bold type, for
// as long as the radio transmits or holds its squelch open.
TEST(Looks, AKeyedRadioShowsOnItsButton) {
    ReadWindow f;
    for (const char* name : {"Command1", "Command2"}) {
        SCOPED_TRACE(name);
        auto* button = f.main->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        const QImage off = look(button);
        const QString offCaption = button->text();
        EXPECT_FALSE(button->font().bold());

        // Looked at while the test runs: the transmit click waits until a
        // second click ends it.
        auto during = f.app.radio.clock.createTimer();
        during->onTick = [&] {
            during->setEnabled(false);
            const QImage on = look(button);
            // The face, not only the caption: most of the button changes.
            EXPECT_GE(pixelsStandingOut(off, on), off.width() * off.height() / 2);
            EXPECT_TRUE(button->font().bold());
            EXPECT_TRUE(button->property("keyed").toBool());
            button->click();
        };
        during->setInterval(1000);
        during->setEnabled(true);
        button->click();
        if (button->text() != offCaption) {  // the monitor's click returns at once
            f.app.radio.clock.runFor(1000);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(button->text(), offCaption);
        EXPECT_FALSE(button->font().bold());
        EXPECT_FALSE(button->property("keyed").toBool());
        EXPECT_EQ(pixelsStandingOut(off, look(button)), 0);
    }
    EXPECT_FALSE(f.app.radio.firmware.transmitting());
    EXPECT_FALSE(f.app.radio.firmware.monitoring());
}

// Every control a keyboard user reaches, in every window, shows that it has
// the focus with a frame that stands out from what surrounds it (3:1).
TEST(Looks, TheFocusIsDrawnWithContrastOnEveryControl) {
    ReadWindow f;
    forEachShownWindow(f, [&f](QWidget* window, const QString& where) {
        // The start-up window gives its focus away while the main window is
        // up; its own keyboard handling is looked at elsewhere.
        if (window == &f.program.welcome()) return;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << where.toStdString();
        // The user works from the keyboard, as Tab or a shortcut tells the window.
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        for (QWidget* control : reachableControls(window)) {
            control->clearFocus();
            const QImage without = look(control);
            control->setFocus(Qt::TabFocusReason);
            const QImage with = look(control);
            const QColor background = window->palette().color(QPalette::Window);
            EXPECT_GE(ringPixels(without, with, background), kRingPixels)
                << where.toStdString() << ": " << nameOf(control).toStdString();
        }
    });
}

// The control that has the focus when a window comes up shows its frame at
// once, before any key: in the start-up window as the program starts, in
// the main window after the read, and in every other window as it opens.
TEST(Looks, TheFocusIsDrawnFromTheStart) {
    const auto expectRingOnFocus = [](QWidget* window, const QString& where) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << where.toStdString();
        QWidget* focused = window->focusWidget();
        ASSERT_NE(focused, nullptr) << where.toStdString();
        const QImage with = look(focused);
        focused->clearFocus();
        const QImage without = look(focused);
        focused->setFocus(Qt::OtherFocusReason);
        const QColor background = window->palette().color(QPalette::Window);
        EXPECT_GE(ringPixels(without, with, background), kRingPixels)
            << where.toStdString() << ": " << nameOf(focused).toStdString();
    };
    {
        AppFixture app;
        Program program(app.context);
        program.start(false);
        expectRingOnFocus(&program.welcome(), QStringLiteral("start-up window"));
    }
    ReadWindow f;
    expectRingOnFocus(f.main, QStringLiteral("main window"));
    for (QWidget* window :
         std::initializer_list<QWidget*>{f.main->exitDialog(), &f.program.config()}) {
        window->show();
        expectRingOnFocus(window, window->objectName());
        window->hide();
    }
    f.program.serial().showDiagnostic();
    expectRingOnFocus(&f.program.serial(), QStringLiteral("serial window"));
    f.program.serial().hide();
    FakePrompts prompts;
    FileSelectForm files(QStringLiteral("*.cfg"), prompts);
    files.show();
    expectRingOnFocus(&files, QStringLiteral("file dialog"));
}

// A screen reader names every control of every window: by its caption, a
// label standing for it, its frame's title or a name of its own. Controls
// of one kind side by side in one frame are told apart by their names: a
// table's boxes are named by their row and column, not all by the table's
// title (a slider and its number box may share their frame's title: the
// reader says which is which).
TEST(Looks, EveryControlHasAnAccessibleName) {
    ReadWindow f;
    forEachShownWindow(f, [](QWidget* window, const QString& where) {
        using Place = std::tuple<const QWidget*, QAccessible::Role, QString>;
        std::map<Place, QString> namedInFrame;
        for (QWidget* control : reachableControls(window)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr) << nameOf(control).toStdString();
            const QString name = accessible->text(QAccessible::Name).trimmed();
            EXPECT_FALSE(name.isEmpty())
                << where.toStdString() << ": " << nameOf(control).toStdString();
            if (name.isEmpty()) continue;
            const auto [before, first] = namedInFrame.try_emplace(
                {control->parentWidget(), accessible->role(), name}, nameOf(control));
            EXPECT_TRUE(first) << where.toStdString() << ": " << nameOf(control).toStdString()
                               << " and " << before->second.toStdString() << " are both \""
                               << name.toStdString() << "\"";
        }
    });
}

// "Read Radio" hides the window while it reads; the control that had the
// focus gets it back with its frame drawn, before any other key.
TEST(Looks, TheFocusIsDrawnAfterReadRadio) {
    ReadWindow f;
    auto* read = f.main->findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* exit = f.main->findChild<QPushButton*>(QStringLiteral("Command4"));
    exit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(exit, Qt::Key_Backtab, Qt::ShiftModifier);  // to "Read Radio"
    ASSERT_EQ(f.main->focusWidget(), read);
    ASSERT_TRUE(f.main->testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyClick(read, Qt::Key_Space);
    ASSERT_TRUE(f.app.radio.written().contains(QStringLiteral("*02006620")));
    EXPECT_EQ(f.main->focusWidget(), read);
    // What the style draws the focus frame by.
    EXPECT_TRUE(f.main->testAttribute(Qt::WA_KeyboardFocusChange));
}

// Enter and the keypad's Enter press the focused button, as Space does, in
// the main window, the serial window and the file dialog alike.
TEST(Looks, EnterPressesTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        ReadWindow f;
        auto* monitor = f.main->findChild<QPushButton*>(QStringLiteral("Command2"));
        monitor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(monitor, key, modifiers);
        EXPECT_TRUE(f.app.radio.firmware.monitoring());
        QTest::keyClick(monitor, key, modifiers);
        EXPECT_FALSE(f.app.radio.firmware.monitoring());

        SerialForm& serial = f.program.serial();
        serial.showDiagnostic();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&serial));
        auto* pane = serial.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        ASSERT_FALSE(pane->toPlainText().isEmpty());
        auto* clear = serial.findChild<QPushButton*>(QStringLiteral("Command1"));
        clear->setFocus(Qt::TabFocusReason);
        QTest::keyClick(clear, key, modifiers);
        EXPECT_TRUE(pane->toPlainText().isEmpty());
        serial.hide();

        // Cancel focused in the file dialog cancels: Enter is not the
        // dialog's OK then.
        QString chosen = QStringLiteral("(still open)");
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QLatin1String("frmFileSelect") || !window->isVisible())
                    continue;
                window->findChild<QLineEdit*>(QStringLiteral("txtCurrFile"))
                    ->setText(QStringLiteral("unit.cfg"));
                auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
                cancel->setFocus(Qt::TabFocusReason);
                QTest::keyClick(cancel, key, modifiers);
            }
        });
        FakePrompts prompts;
        chosen = selectFile(QStringLiteral("Choose"), QStringLiteral("*.cfg"), prompts);
        EXPECT_EQ(chosen, QString());
    }
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, round the ends, straight there: the
// change sends what the same change by the strip sends, and the pages
// between are not visited (the alignment work is not left and entered).
TEST(Looks, ControlTabGoesToTheNextOrPreviousPage) {
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {0, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 4},
        {0, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 4},
        {0, Qt::Key_PageUp, Qt::ControlModifier, 4},
        {1, Qt::Key_PageDown, Qt::ControlModifier, 2},
        {2, Qt::Key_Tab, Qt::ControlModifier, 3},
        {2, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {4, Qt::Key_Tab, Qt::ControlModifier, 0},
        {3, Qt::Key_PageDown, Qt::ControlModifier, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("from %1 to %2").arg(c.from).arg(c.to).toStdString());
        // What the strip itself sends for this change.
        QString bySetting;
        int warningsBySetting = 0;
        {
            ReadWindow f;
            f.main->tabStrip()->setCurrentIndex(c.from);
            f.app.radio.clearWritten();
            const auto asked = f.app.radio.prompts.messages.size();
            f.main->tabStrip()->setCurrentIndex(c.to);
            bySetting = f.app.radio.written();
            warningsBySetting = int(f.app.radio.prompts.messages.size() - asked);
        }
        ReadWindow f;
        f.main->tabStrip()->setCurrentIndex(c.from);
        f.app.radio.clearWritten();
        const auto asked = f.app.radio.prompts.messages.size();
        // From a control of the page, where the keys are pressed in use.
        const QList<QWidget*> onPage = reachableControls(f.main->page(c.from));
        QWidget* from = onPage.isEmpty() ? f.main->tabStrip() : onPage.front();
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, c.key, c.modifiers);
        EXPECT_EQ(f.main->tabStrip()->currentIndex(), c.to);
        EXPECT_EQ(f.main->pageInFront(), c.to);
        EXPECT_EQ(f.app.radio.written(), bySetting);
        EXPECT_EQ(int(f.app.radio.prompts.messages.size() - asked), warningsBySetting);
    }
}

// The page keys belong to the main window: pressed in the serial window
// they change no page.
TEST(Looks, PageKeysActOnlyInTheMainWindow) {
    ReadWindow f;
    SerialForm& serial = f.program.serial();
    serial.showDiagnostic();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&serial));
    auto* pane = serial.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    pane->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pane, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.main->tabStrip()->currentIndex(), 0);
    EXPECT_TRUE(f.app.radio.written().isEmpty());
}

// The serial window opens beside the window it serves, on the side with
// room, and never over it when the screen has room on either side.
TEST(Looks, TheSerialWindowStandsBesideTheWindow) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize serial(480, 360);
    const struct {
        const char* what;
        QRect anchor;
        QPoint at;
    } cases[] = {
        {"room at the right", {200, 100, 631, 462}, {200 + 631 + 8, 100}},
        {"room only at the left", {1200, 100, 631, 462}, {1200 - 8 - 480, 100}},
        {"low on the screen: the top moves up", {200, 900, 631, 462}, {839, 1080 - 360}},
        {"no room either side: the wider side, on screen", {400, 0, 1100, 400}, {1440, 0}},
        {"no room, more at the left", {450, 0, 1200, 400}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeBeside(c.anchor, serial, screen), c.at) << c.what;
    }
    ReadWindow f;
    SerialForm& window = f.program.serial();
    window.showDiagnostic();
    EXPECT_NE(window.pos(), QPoint(0, 0));
    const QRect room = f.main->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(window.frameGeometry())) << window.frameGeometry().x();
}

// Escape closes the serial window and nothing else.
TEST(Looks, EscapeClosesTheSerialWindow) {
    ReadWindow f;
    SerialForm& serial = f.program.serial();
    serial.showDiagnostic();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&serial));
    QTest::keyClick(serial.findChild<QWidget*>(QStringLiteral("Check1")), Qt::Key_Escape);
    EXPECT_FALSE(serial.isVisible());
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_FALSE(f.app.radio.firmware.transmitting());
}
