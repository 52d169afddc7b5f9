// A keyboard-only user: Tab reaches the controls of the page in front, in
// reading order, and no control of a covered page; after an exchange the
// focus is back on the control that started it; after an Enter a box's text
// is selected, ready for the next entry.

#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "TabForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

QString nameOf(const QWidget* widget) {
    if (!widget) return QStringLiteral("(none)");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QStringList namesOf(const QList<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* w : controls) names << nameOf(w);
    return names;
}

int pageOf(const TabForm& main, const QWidget* widget) {
    for (int i = 0; i < TabForm::kPageCount; ++i)
        if (main.page(i)->isAncestorOf(widget)) return i;
    return -1;
}

// What Tab must reach on a page: every shown, enabled control that takes
// the focus, an option pair counting once (Tab goes to one button of a pair,
// the arrow keys choose within it).
QSet<QObject*> reachable(QWidget* page) {
    QSet<QObject*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() ||
            w->focusProxy())
            continue;
        controls.insert(qobject_cast<QRadioButton*>(w) ? w->parent() : w);
    }
    return controls;
}

QObject* asReached(QWidget* w) {
    return qobject_cast<QRadioButton*>(w) ? w->parent() : w;
}

struct KeyboardFixture : ReadWindow {
    void showTab(int tab) {
        main->tabStrip()->setCurrentIndex(tab);  // the alignment warning is answered OK
        ASSERT_EQ(main->pageInFront(), tab);
        app.radio.clearWritten();
    }
    // Tab pressed `count` times from the tab strip: the controls it went to.
    QList<QWidget*> tabFromStrip(int count) {
        main->tabStrip()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            visited << focused();
        }
        return visited;
    }
};

}  // namespace

TEST(Keyboard, TabGoesThroughThePageInFrontInReadingOrderAndNoOther) {
    for (int tab = 0; tab < TabForm::kPageCount; ++tab) {
        SCOPED_TRACE(tab);
        KeyboardFixture f;
        f.showTab(tab);
        QWidget* page = f.main->page(tab);
        const QSet<QObject*> expected = reachable(page);
        QList<QWidget*> onPage;
        for (QWidget* w : f.tabFromStrip(static_cast<int>(expected.size()) + 8)) {
            ASSERT_NE(w, nullptr);
            const int at = pageOf(*f.main, w);
            EXPECT_TRUE(at == -1 || at == tab) << nameOf(w).toStdString() << " on page " << at;
            if (at == tab && !onPage.contains(w)) onPage << w;
        }
        QSet<QObject*> reached;
        for (QWidget* w : onPage) reached.insert(asReached(w));
        EXPECT_EQ(reached, expected) << namesOf(onPage).join(' ').toStdString();
        // Reading order: never back to a higher row; in a row, to the right.
        for (qsizetype i = 1; i < onPage.size(); ++i) {
            const QRect a(onPage[i - 1]->mapTo(page, QPoint()), onPage[i - 1]->size());
            const QRect b(onPage[i]->mapTo(page, QPoint()), onPage[i]->size());
            const bool sameRow = b.center().y() <= a.bottom() && b.center().y() >= a.top();
            EXPECT_TRUE(sameRow ? b.x() > a.x() : b.center().y() > a.bottom())
                << nameOf(onPage[i - 1]).toStdString() << " then "
                << nameOf(onPage[i]).toStdString();
        }
    }
}

// On the Frequency page, Tab from the last box and an arrow key once switched
// the covered Settings page's microphone to "Unmute" in the radio.
TEST(Keyboard, KeysFromThePagesLastControlWriteNothingElsewhere) {
    for (int tab = 0; tab < TabForm::kPageCount; ++tab) {
        SCOPED_TRACE(tab);
        KeyboardFixture f;
        f.showTab(tab);
        QWidget* last = nullptr;
        for (QWidget* w : f.tabFromStrip(120)) {
            if (pageOf(*f.main, w) == tab) last = w;
        }
        if (tab == 3) {
            EXPECT_EQ(last, nullptr);  // the summary is read, not edited
            continue;
        }
        ASSERT_NE(last, nullptr);
        last->setFocus(Qt::TabFocusReason);
        const auto before = f.app.radio.firmware.eeprom();
        const auto ramBefore = f.app.radio.firmware.ram();
        f.app.radio.clearWritten();
        QTest::keyClick(focused(), Qt::Key_Tab);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
            EXPECT_NE(pageOf(*f.main, focused()), (tab + 1) % TabForm::kPageCount);
            const int at = pageOf(*f.main, focused());
            EXPECT_TRUE(at == -1 || at == tab) << nameOf(focused()).toStdString();
            QTest::keyClick(focused(), key);
        }
        EXPECT_EQ(f.main->pageInFront(), tab);
        EXPECT_TRUE(f.app.radio.written().isEmpty()) << f.app.radio.written().toStdString();
        EXPECT_EQ(f.app.radio.firmware.eeprom(), before);
        EXPECT_EQ(f.app.radio.firmware.ram(), ramBefore);
    }
}

TEST(Keyboard, TheFocusComesBackToTheControlThatStartedAnExchange) {
    KeyboardFixture f;
    f.showTab(2);
    auto* list = f.main->findChild<QWidget*>(QStringLiteral("Combo1"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);  // "Lower Edge": its words go into the radio
    EXPECT_FALSE(f.app.radio.written().isEmpty());
    EXPECT_EQ(focused(), list) << nameOf(focused()).toStdString();

    auto* monitor = f.main->findChild<QPushButton*>(QStringLiteral("Command2"));
    monitor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(monitor, Qt::Key_Space);
    EXPECT_TRUE(f.app.radio.firmware.monitoring());
    EXPECT_EQ(focused(), monitor) << nameOf(focused()).toStdString();
    QTest::keyClick(monitor, Qt::Key_Space);
    EXPECT_FALSE(f.app.radio.firmware.monitoring());

    QTabBar* strip = f.main->tabStrip();
    strip->setFocus(Qt::TabFocusReason);
    f.app.radio.clearWritten();
    QTest::keyClick(strip, Qt::Key_Right);  // to "Summary": the alignment work is left
    EXPECT_EQ(f.main->pageInFront(), 3);
    EXPECT_FALSE(f.app.radio.written().isEmpty());
    EXPECT_EQ(focused(), strip) << nameOf(focused()).toStdString();

    // "Read Radio" hides the window while it reads.
    auto* read = f.main->findChild<QPushButton*>(QStringLiteral("Command3"));
    read->setFocus(Qt::TabFocusReason);
    QTest::keyClick(read, Qt::Key_Space);
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*02006620")));
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_EQ(f.main->focusWidget(), read) << nameOf(f.main->focusWidget()).toStdString();
}

// After an Enter in a box that takes entries on Enter (taken, cleared or
// refused) the box keeps the focus with its whole text selected: the next
// number typed replaces what the box shows instead of running on from it.
TEST(Keyboard, AfterEnterTheBoxsWholeTextIsSelectedForTheNextEntry) {
    struct Case {
        const char* what;
        int tab;
        const char* box;
        const char* typed;
        const char* shown;  // after the Enter
    };
    const Case cases[] = {
        {"frequency programmed", 0, "Text31(1)", "150.0125", "150.01250"},
        {"frequency cleared", 0, "Text32(2)", "0", "---.-----"},
        {"frequency outside the band", 0, "Text32(0)", "999", "999"},
        {"timeout taken", 1, "Text15", "30", "30"},
        {"timeout refused", 1, "Text15", "0", "0"},
        {"alignment value taken", 2, "Text4", "20", "20"},
        {"alignment value out of range", 2, "Text4", "70", "32"},
        {"alignment value no number", 2, "Text4", "abc", "abc"},
        {"channel value taken", 2, "Text2(2)", "40", "40"},
        {"channel value out of range", 2, "Text2(2)", "99", "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFixture f;
        f.showTab(c.tab);
        if (c.tab == 1) {
            f.main->findChild<QRadioButton*>(QStringLiteral("Option13"))->click();  // timeout on
        }
        auto* box = f.main->findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        box->setText(QLatin1String(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QLatin1String(c.shown));
        EXPECT_EQ(focused(), box) << nameOf(focused()).toStdString();
        EXPECT_EQ(box->selectedText(), box->text());
        // On a real display the window's focus changes after the entry's
        // exchanges can clear the selection while the box keeps the focus:
        // the next number typed still starts a new entry.
        box->deselect();
        box->end(false);
        QTest::keyClick(box, Qt::Key_1);
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        // Once typing has begun, the box takes the user's characters as usual.
        QTest::keyClick(box, Qt::Key_5);
        EXPECT_EQ(box->text(), QStringLiteral("15"));
    }
}

// The receive-trim live test and the chosen channel go on while the user
// looks at "Restore EE": the covered trim control gives up the focus without
// ending the test, and nothing is sent to the radio.
TEST(Keyboard, ACoveredTrimControlDoesNotEndTheLiveTest) {
    KeyboardFixture f;
    f.showTab(2);
    auto* list = f.main->findChild<QComboBox*>(QStringLiteral("Combo1"));
    clickListEntry(list, 3);  // Channel 4
    QWidget* trim = f.main->findChild<QWidget*>(QStringLiteral("RampBar8"));
    trim->setFocus(Qt::TabFocusReason);
    QTest::keyClick(trim, Qt::Key_Left);  // a trim change starts the live test
    AlignmentWorkbench& bench = f.main->workbench();
    ASSERT_TRUE(bench.RxTrimLive);
    const QString oscillatorEntry = list->itemText(3);
    f.app.radio.clearWritten();

    f.main->tabStrip()->setCurrentIndex(4);

    EXPECT_EQ(f.main->pageInFront(), 4);
    EXPECT_EQ(pageOf(*f.main, focused()), -1) << nameOf(focused()).toStdString();
    EXPECT_TRUE(bench.RxTrimLive);
    EXPECT_TRUE(f.app.radio.written().isEmpty()) << f.app.radio.written().toStdString();
    EXPECT_EQ(f.app.radio.firmware.channelInUse(), 3);
    EXPECT_EQ(f.app.radio.firmware.ram()[153], 0x30);  // channel choice, live test
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_EQ(list->itemText(3), oscillatorEntry);
    EXPECT_TRUE(bench.timer1().isEnabled());
    EXPECT_TRUE(bench.timer2().isEnabled());
}

// A click elsewhere ends the receive-trim live test (the trim control loses
// the focus at the press), and the click itself is not lost: the release
// arrives while the live test's end still talks to the radio.
TEST(Keyboard, AClickThatEndsTheLiveTestStillClicks) {
    KeyboardFixture f;
    f.showTab(2);
    f.app.radio.clock.setDeliversQtEvents(true);  // the window system's queue, as it runs
    f.main->findChild<QWidget*>(QStringLiteral("RampBar8"))->setFocus(Qt::TabFocusReason);
    f.main->workbench().StartRxTrimLive();
    ASSERT_TRUE(f.main->workbench().RxTrimLive);
    auto* monitor = f.main->findChild<QPushButton*>(QStringLiteral("Command2"));
    const QPointF middle = QRectF(monitor->rect()).center();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
        return new QMouseEvent(type, middle, monitor->mapToGlobal(middle), Qt::LeftButton, held,
                               Qt::NoModifier);
    };
    // The press, then the focus moving to the button as the press gives it,
    // with the release already waiting in the queue.
    std::unique_ptr<QMouseEvent> press(mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    QCoreApplication::sendEvent(monitor, press.get());
    QCoreApplication::postEvent(monitor, mouse(QEvent::MouseButtonRelease, Qt::NoButton));
    monitor->setFocus(Qt::MouseFocusReason);
    QTest::qWait(300);
    EXPECT_TRUE(f.app.radio.firmware.monitoring());
    EXPECT_EQ(monitor->text(), QStringLiteral("Open Squelch"));
    EXPECT_FALSE(f.main->workbench().RxTrimLive);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

// A page chosen by a click on its tab or by a page key takes the keyboard:
// the focus goes to the page's first control (the strip, for the summary,
// which has none), never left on the top row where Space would key the
// radio behind the page. The strip's own arrow keys keep the focus on the
// strip, to go on from tab to tab. A change refused at the alignment warning
// leaves the page in front, and the focus on it where it was, or else on its
// first control. Of an option pair the focus goes to the button set, and a
// box's text is not selected: a stray Space and Enter there must not replace
// what the radio holds.
TEST(Keyboard, APageChosenTakesTheFocusToItsFirstControl) {
    enum class Way { Click, CtrlTab, CtrlPageDown, CtrlShiftTab, CtrlPageUp, StripArrow };
    struct Case {
        const char* what;
        int from;
        const char* focus;  // before; empty: the first control Tab reaches on the page
        Way way;
        int to;  // the tab chosen
        bool warningAnswer;
        int page;  // in front after
        const char* focusAfter;
        const char* setFirst = "";  // an option button clicked before
    };
    const Case cases[] = {
        {"click from the print button", 0, "Command5", Way::Click, 1, true, 1, "Option2"},
        {"click from a page", 1, "", Way::Click, 0, true, 0, "Text31(0)"},
        {"click from Receiving", 1, "Command1", Way::Click, 2, true, 2, "Combo1"},
        {"click from Monitor", 2, "Command2", Way::Click, 3, true, 3, "TabStrip1"},
        {"click from the strip", 3, "TabStrip1", Way::Click, 4, true, 4, "OPT_FRestore"},
        {"Ctrl+Tab from the print button", 0, "Command5", Way::CtrlTab, 1, true, 1, "Option2"},
        {"Ctrl+Tab from the strip", 3, "TabStrip1", Way::CtrlTab, 4, true, 4, "OPT_FRestore"},
        {"Ctrl+PageDown from Exit", 1, "Command4", Way::CtrlPageDown, 2, true, 2, "Combo1"},
        {"Ctrl+Shift+Tab from a page", 1, "", Way::CtrlShiftTab, 0, true, 0, "Text31(0)"},
        {"Ctrl+PageUp from Read Radio", 0, "Command3", Way::CtrlPageUp, 4, true, 4, "OPT_FRestore"},
        {"the strip's arrow", 0, "TabStrip1", Way::StripArrow, 1, true, 1, "TabStrip1"},
        {"refused, from a page", 1, "Option15", Way::CtrlTab, 2, false, 1, "Option15"},
        {"refused, from Receiving", 1, "Command1", Way::CtrlTab, 2, false, 1, "Option2"},
        {"refused click, from the strip", 1, "TabStrip1", Way::Click, 2, false, 1, "Option2"},
        {"to the pair's first button set", 0, "Command1", Way::CtrlTab, 1, true, 1, "Option1",
         "Option1"},
        {"refused, to the pair's first button set", 1, "Command2", Way::CtrlTab, 2, false, 1,
         "Option1", "Option1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFixture f;
        f.showTab(c.from);
        QTabBar* strip = f.main->tabStrip();
        QWidget* before = *c.focus ? f.main->findChild<QWidget*>(QLatin1String(c.focus))
                                   : f.tabFromStrip(1).front();
        ASSERT_NE(before, nullptr);
        if (*c.setFirst) f.main->findChild<QRadioButton*>(QLatin1String(c.setFirst))->click();
        before->setFocus(Qt::TabFocusReason);
        f.main->setAttribute(Qt::WA_KeyboardFocusChange, false);
        f.app.radio.prompts.answers = {c.warningAnswer};
        switch (c.way) {
            case Way::Click:
                QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier,
                                  strip->tabRect(c.to).center());
                break;
            case Way::CtrlTab:
                QTest::keyClick(before, Qt::Key_Tab, Qt::ControlModifier);
                break;
            case Way::CtrlPageDown:
                QTest::keyClick(before, Qt::Key_PageDown, Qt::ControlModifier);
                break;
            case Way::CtrlShiftTab:
                QTest::keyClick(before, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case Way::CtrlPageUp:
                QTest::keyClick(before, Qt::Key_PageUp, Qt::ControlModifier);
                break;
            case Way::StripArrow:
                QTest::keyClick(before, Qt::Key_Right);
                break;
        }
        EXPECT_EQ(strip->currentIndex(), c.to);
        EXPECT_EQ(f.main->pageInFront(), c.page);
        EXPECT_EQ(nameOf(focused()), QLatin1String(c.focusAfter));
        if (auto* box = qobject_cast<QLineEdit*>(focused())) {
            EXPECT_FALSE(box->hasSelectedText());
        }
        // A page key shows where the focus went; a click does not.
        if (c.way != Way::StripArrow && focused() != before) {
            EXPECT_EQ(f.main->testAttribute(Qt::WA_KeyboardFocusChange), c.way != Way::Click);
        }
    }
}

// The arrow keys on the top row go along the row, and stop at its ends: an
// arrow on the print button once went back into the last box of the page,
// where Enter wrote the radio's EEPROM.
TEST(Keyboard, ArrowsOnTheTopRowStayInTheRow) {
    const char* const row[] = {"Command5", "Command1", "Command2", "Command3", "Command4"};
    struct Arrow {
        Qt::Key key;
        int step;
    };
    const Arrow arrows[] = {
        {Qt::Key_Left, -1}, {Qt::Key_Up, -1}, {Qt::Key_Right, 1}, {Qt::Key_Down, 1}};
    for (int tab : {0, 2}) {
        KeyboardFixture f;
        f.showTab(tab);
        for (int at = 0; at < 5; ++at) {
            for (const Arrow& arrow : arrows) {
                SCOPED_TRACE(::testing::Message()
                             << "page " << tab << ", " << row[at] << ", arrow " << arrow.step);
                auto* button = f.main->findChild<QPushButton*>(QLatin1String(row[at]));
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, arrow.key);
                EXPECT_EQ(nameOf(focused()), QLatin1String(row[std::clamp(at + arrow.step, 0, 4)]));
            }
        }
        EXPECT_TRUE(f.app.radio.written().isEmpty()) << f.app.radio.written().toStdString();
    }
}
