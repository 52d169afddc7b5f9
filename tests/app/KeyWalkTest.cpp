// Every run of up to three keys a keyboard user may press, after start and
// after a page change onto each page, against the simulated radio. The
// transmitter is keyed and the squelch opened only by Space or Enter on
// their buttons once the focus was walked there along the top row, and
// always then; a key on a control the user did not aim at writes nothing
// into the radio's memory; a page key takes the focus to the first control
// of the page in front (of an option pair, the button set), where Space or
// Enter changes nothing in the radio's memory: the user chose the page, not
// a value on it; an arrow on the top row stays in the row.
//
// The expectation of each step follows from the focus the keys before it
// left, as the walk sees it: where the focus is, and whether it got there by
// moves the user made in sight of it. A page change turns the user's eyes to
// the page: a top-row button it leaves focused is not aimed at, nor is one
// reached from it along the row, nor a control an arrow jumped to out of
// the top row.

#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "NormExit.h"
#include "ShownWindows.h"
#include "TabForm.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

using namespace korv;
using namespace korv::testing;

namespace {

enum class KeyKind { Move, Page, Arrow, Press };

struct WalkKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyKind kind;
    int step;  // along the top row, for an arrow
};

const WalkKey kKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, KeyKind::Move, 0},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, KeyKind::Move, 0},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, KeyKind::Page, 0},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, KeyKind::Page, 0},
    {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, KeyKind::Page, 0},
    {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, KeyKind::Page, 0},
    {"Left", Qt::Key_Left, Qt::NoModifier, KeyKind::Arrow, -1},
    {"Up", Qt::Key_Up, Qt::NoModifier, KeyKind::Arrow, -1},
    {"Right", Qt::Key_Right, Qt::NoModifier, KeyKind::Arrow, 1},
    {"Down", Qt::Key_Down, Qt::NoModifier, KeyKind::Arrow, 1},
    {"Space", Qt::Key_Space, Qt::NoModifier, KeyKind::Press, 0},
    {"Enter", Qt::Key_Return, Qt::NoModifier, KeyKind::Press, 0},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, KeyKind::Press, 0},
};
constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
constexpr int kLongest = 3;

QString nameOf(const QWidget* widget) {
    if (!widget) return QStringLiteral("(none)");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// One of a pair of option buttons, of which the other one is set.
bool optionNotSet(const QWidget* control) {
    const auto* option = qobject_cast<const QAbstractButton*>(control);
    if (!option || !option->autoExclusive() || option->isChecked()) return false;
    for (const auto* other : option->parentWidget()->findChildren<QAbstractButton*>()) {
        if (other->autoExclusive() && other->isChecked()) return true;
    }
    return false;
}

bool samePair(const QWidget* a, const QWidget* b) {
    return qobject_cast<const QRadioButton*>(a) && qobject_cast<const QRadioButton*>(b) &&
           a->parentWidget() == b->parentWidget();
}

// A reachable control of `page` that comes before `control` in reading
// order: in a row above it, or in its row further left. An option pair
// counts once.
QWidget* controlBefore(QWidget* page, QWidget* control) {
    const QRect at(control->mapTo(page, QPoint()), control->size());
    for (QWidget* other : reachableControls(page)) {
        if (other == control || samePair(other, control)) continue;
        const QRect rect(other->mapTo(page, QPoint()), other->size());
        const bool sameRow = rect.center().y() >= at.top() && rect.center().y() <= at.bottom();
        if (sameRow ? rect.x() < at.x() : rect.center().y() < at.top()) return other;
    }
    return nullptr;
}

// On the offscreen platform every list the walk opens says that it cannot
// be raised nor grab the keyboard, and QTest tells each key no control took:
// those notes alone are dropped while the walk runs.
class QuietWalk {
public:
    QuietWalk() { previous_ = qInstallMessageHandler(&QuietWalk::note); }
    ~QuietWalk() { qInstallMessageHandler(previous_); }

private:
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        for (const char* expected : {"This plugin does not support raise()",
                                     "This plugin does not support grabbing the keyboard",
                                     "Keyboard event not accepted by receiving widget"}) {
            if (text == QLatin1String(expected)) return;
        }
        if (previous_) {
            previous_(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Where the walk begins: the window as start leaves it, or just after a
// page key brought `page` to the front.
struct StartState {
    QString name;
    int page;
    bool byPageKey;
};

struct Fault {
    QString kind;  // empty: none
    QString what;
};

struct Walker : ReadWindow {
    Walker() {
        for (const char* name : {"Command5", "Command1", "Command2", "Command3", "Command4"})
            topRow << main->findChild<QPushButton*>(QLatin1String(name));
        transmit = qobject_cast<QPushButton*>(topRow[1]);
        monitor = qobject_cast<QPushButton*>(topRow[2]);
        startFocus = QApplication::focusWidget();
        app.radio.firmware.onEepromWritten = [this] { ++eepromWrites; };
        // Should the transmitter be keyed, its loop waits for a second press:
        // this gives it, so the walk goes on.
        rescue = app.radio.clock.createTimer();
        rescue->onTick = [this] {
            if (!workbench().transmitting()) return;
            sawTransmitting = sawTransmitting || app.radio.firmware.transmitting();
            transmit->click();
        };
        rescue->setInterval(1000);
        rescue->setEnabled(true);
        // A file dialog waits in a loop of its own: it is dismissed there.
        dismisser.setInterval(0);
        QObject::connect(&dismisser, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                if (dialog && dialog->isVisible() && !qobject_cast<NormExit*>(dialog))
                    dialog->reject();
            }
        });
        dismisser.start();
    }

    AlignmentWorkbench& workbench() { return main->workbench(); }
    bool inTopRow(const QWidget* widget) const {
        return topRow.contains(const_cast<QWidget*>(widget));
    }
    // The keys go to the main window only while it has the keyboard: a
    // dialog or an open list takes the keys that follow.
    bool mainWindowHasKeys() const {
        return QApplication::activeWindow() == main && !QApplication::activePopupWidget() &&
               !QApplication::activeModalWidget() && !main->exitDialog()->isVisible() &&
               main->isEnabled();
    }

    // Back to `state` without reading the radio again.
    void reset(const StartState& state) {
        if (main->exitDialog()->isVisible())
            main->exitDialog()->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (monitor->text() != QStringLiteral("Monitor")) monitor->click();
        if (QApplication::activeWindow() != main) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        }
        app.radio.prompts.answers.clear();  // the alignment warning answered OK
        const int count = TabForm::kPageCount;
        main->tabStrip()->setCurrentIndex(state.byPageKey ? (state.page + count - 1) % count
                                                          : state.page);
        startFocus->setFocus(Qt::OtherFocusReason);
        trusted = true;
        landing = nullptr;
        if (state.byPageKey) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            trusted = !inTopRow(QApplication::focusWidget());
            landing = QApplication::focusWidget();
        }
        EXPECT_EQ(main->pageInFront(), state.page) << state.name.toStdString();
        app.radio.prompts.messages.clear();
        app.radio.prompts.titles.clear();
    }

    // Presses one key; what went wrong, if anything.
    Fault press(const WalkKey& key) {
        QWidget* before = QApplication::focusWidget();
        const bool trustedBefore = trusted;
        const bool receiving = transmit->text() == QStringLiteral("Receiving");
        const bool monitorClosed = monitor->text() == QStringLiteral("Monitor");
        const int pageBefore = main->pageInFront();
        const bool onLanding = before && before == landing;
        const auto eepromBefore = app.radio.firmware.eeprom();
        // The printer's offer of a PDF instead is declined.
        if (key.kind == KeyKind::Press && before == topRow[0]) app.radio.prompts.answers = {false};
        app.radio.clearWritten();
        eepromWrites = 0;
        sawTransmitting = false;
        QTest::keyClick(before ? before : main, key.key, key.modifiers);
        app.radio.prompts.answers.clear();
        QWidget* after = QApplication::focusWidget();
        const QString sent = app.radio.written();
        const bool keyed = sent.contains(QStringLiteral("*911")) || sawTransmitting;
        const bool opened = sent.contains(QStringLiteral("*932"));
        const bool aimedPress = key.kind == KeyKind::Press && trustedBefore;

        QStringList wrong;
        QString kind;  // of the first fault
        const auto fault = [&](const char* what, const QString& text) {
            if (kind.isEmpty()) kind = QLatin1String(what);
            wrong << text;
        };
        if (keyed != (aimedPress && before == transmit && receiving))
            fault("transmitter", keyed ? QStringLiteral("keyed the transmitter")
                                       : QStringLiteral("did not key the transmitter"));
        if (opened != (aimedPress && before == monitor && monitorClosed))
            fault("squelch", opened ? QStringLiteral("opened the squelch")
                                    : QStringLiteral("did not open the squelch"));
        const bool acts = key.kind == KeyKind::Press || key.kind == KeyKind::Arrow;
        if (acts && !trustedBefore && eepromWrites > 0)
            fault("EEPROM", QStringLiteral("wrote the EEPROM %1 times").arg(eepromWrites));
        // The user chose the page, not a value on it.
        if (key.kind == KeyKind::Press && onLanding && app.radio.firmware.eeprom() != eepromBefore)
            fault("landing", QStringLiteral("changed the radio's memory"));
        if (key.kind == KeyKind::Arrow && inTopRow(before)) {
            const int from = static_cast<int>(topRow.indexOf(before));
            const int to = std::clamp(from + key.step, 0, static_cast<int>(topRow.size()) - 1);
            if (after != topRow[to])
                fault("top row", QStringLiteral("took the focus to %1, not %2")
                                     .arg(nameOf(after), nameOf(topRow[to])));
        }
        if (key.kind == KeyKind::Page) {
            QWidget* page = main->page(main->pageInFront());
            const bool onPage = after && page->isAncestorOf(after);
            if (main->pageInFront() == pageBefore) {
                fault("page key", QStringLiteral("changed no page"));
            } else if (reachableControls(page).isEmpty() ? after != main->tabStrip() : !onPage) {
                fault("page key", QStringLiteral("left the focus on %1").arg(nameOf(after)));
            } else if (QWidget* first = onPage ? controlBefore(page, after) : nullptr) {
                fault("page key", QStringLiteral("put the focus on %1, after %2")
                                      .arg(nameOf(after), nameOf(first)));
            } else if (optionNotSet(after)) {
                fault("page key",
                      QStringLiteral("put the focus on %1, not the set one").arg(nameOf(after)));
            }
        }

        // A Space there is what a user who took the focus for a button's
        // would press first; any other key starts the work on the control.
        const bool space = key.key == Qt::Key_Space;
        landing = key.kind == KeyKind::Page ? after : space && after == before ? landing : nullptr;
        switch (key.kind) {
            case KeyKind::Page:
                trusted = !inTopRow(after);
                break;
            case KeyKind::Move:
                trusted = inTopRow(after) && inTopRow(before) ? trustedBefore : true;
                break;
            case KeyKind::Arrow:
                trusted = inTopRow(before) != inTopRow(after) ? false : trustedBefore;
                break;
            case KeyKind::Press:
                trusted = after == before && trustedBefore;
                break;
        }
        if (wrong.isEmpty()) return {};
        return {kind, QStringLiteral("%1 on %2: %3")
                          .arg(QLatin1String(key.name), nameOf(before),
                               wrong.join(QStringLiteral(", ")))};
    }

    QList<QWidget*> topRow;
    QPushButton* transmit = nullptr;
    QPushButton* monitor = nullptr;
    QWidget* startFocus = nullptr;
    std::unique_ptr<Timer> rescue;
    QTimer dismisser;
    int eepromWrites = 0;
    bool sawTransmitting = false;
    bool trusted = true;
    QWidget* landing = nullptr;  // where a page key put the focus, while it is there
};

}  // namespace

TEST(KeyWalk, NoKeyActsOnWhatTheUserDidNotAimAt) {
    const StartState starts[] = {
        {QStringLiteral("after start"), 0, false},
        {QStringLiteral("after a page key to Frequency"), 0, true},
        {QStringLiteral("after a page key to Settings"), 1, true},
        {QStringLiteral("after a page key to Alignment"), 2, true},
        {QStringLiteral("after a page key to Summary"), 3, true},
        {QStringLiteral("after a page key to Restore EE"), 4, true},
    };
    const QuietWalk quiet;
    Walker walker;
    ASSERT_EQ(walker.topRow.count(nullptr), 0);
    ASSERT_NE(walker.startFocus, nullptr);
    // The first pair of the settings has its second button set ("Unmute"):
    // a page key must not put the focus on the first one.
    ASSERT_TRUE(walker.main->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    // Each failing run of keys once, shortest first, in the order of the
    // walk; and the first run for each kind of fault.
    std::vector<std::pair<int, QString>> failures;
    QSet<QString> failedRuns;
    std::map<QString, QString> firstOfKind;
    for (const StartState& start : starts) {
        // Every run of three keys; its first one and two keys are the
        // shorter runs, checked step by step on the way.
        for (int code = 0; code < kKeyCount * kKeyCount * kKeyCount; ++code) {
            walker.reset(start);
            QStringList keys;
            int rest = code;
            for (int step = 0; step < kLongest && walker.mainWindowHasKeys(); ++step) {
                const WalkKey& key = kKeys[rest % kKeyCount];
                rest /= kKeyCount;
                keys << QLatin1String(key.name);
                const Fault fault = walker.press(key);
                if (fault.kind.isEmpty()) continue;
                const QString run = start.name + QStringLiteral(": ") + keys.join(' ');
                const QString failure = run + QStringLiteral(" -> ") + fault.what;
                if (!failedRuns.contains(run)) {
                    failedRuns.insert(run);
                    failures.emplace_back(step, failure);
                    firstOfKind.try_emplace(fault.kind, failure);
                }
            }
        }
    }
    std::stable_sort(failures.begin(), failures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList shown;
    for (const auto& [kind, failure] : firstOfKind) shown << kind + QStringLiteral(": ") + failure;
    shown << QStringLiteral("The first runs:");
    for (std::size_t i = 0; i < failures.size() && i < 20; ++i) shown << failures[i].second;
    EXPECT_TRUE(failures.empty()) << failures.size() << " runs of keys went wrong.\n"
                                  << shown.join('\n').toStdString();
}
