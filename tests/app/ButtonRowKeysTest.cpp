// The arrow keys on a row of buttons go along the row, past a button that
// cannot take the focus, and stop at the row's ends; other keys reach the
// buttons as before.

#include "ButtonRowKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korv;

namespace {

// A window with a box, then the row b0 to b4 (b2 cannot take the focus in
// the way given), then another box.
struct Row {
    enum class Blocked { Disabled, Hidden, NoFocus };
    explicit Row(Blocked blocked) {
        auto* layout = new QHBoxLayout(&window);
        before = new QPushButton(QStringLiteral("before"), &window);
        before->setObjectName(before->text());
        layout->addWidget(before);
        QList<QAbstractButton*> row;
        for (int i = 0; i < 5; ++i) {
            auto* button = new QPushButton(QStringLiteral("b%1").arg(i), &window);
            button->setObjectName(button->text());
            layout->addWidget(button);
            row << button;
            buttons << button;
        }
        after = new QPushButton(QStringLiteral("after"), &window);
        after->setObjectName(after->text());
        layout->addWidget(after);
        switch (blocked) {
            case Blocked::Disabled:
                buttons[2]->setEnabled(false);
                break;
            case Blocked::Hidden:
                buttons[2]->hide();
                break;
            case Blocked::NoFocus:
                buttons[2]->setFocusPolicy(Qt::ClickFocus);
                break;
        }
        new ButtonRowKeys(row, &window);  // the window owns it
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString focusAfter(int from, Qt::Key key) {
        buttons[from]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buttons[from], key);
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    QWidget window;
    QPushButton* before;
    QPushButton* after;
    QList<QPushButton*> buttons;
};

}  // namespace

TEST(ButtonRowKeys, ArrowsGoAlongTheRowAndStopAtItsEnds) {
    struct Case {
        int from;
        Qt::Key key;
        const char* to;
    };
    const Case cases[] = {
        {0, Qt::Key_Left, "b0"},  {0, Qt::Key_Up, "b0"},    {0, Qt::Key_Right, "b1"},
        {0, Qt::Key_Down, "b1"},  {1, Qt::Key_Right, "b3"}, {1, Qt::Key_Down, "b3"},
        {3, Qt::Key_Left, "b1"},  {3, Qt::Key_Up, "b1"},    {3, Qt::Key_Right, "b4"},
        {4, Qt::Key_Right, "b4"}, {4, Qt::Key_Down, "b4"},  {4, Qt::Key_Left, "b3"},
    };
    for (const Row::Blocked blocked :
         {Row::Blocked::Disabled, Row::Blocked::Hidden, Row::Blocked::NoFocus}) {
        Row row(blocked);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "blocked " << static_cast<int>(blocked) << ", b"
                                              << c.from << ", key " << c.key);
            EXPECT_EQ(row.focusAfter(c.from, c.key), QLatin1String(c.to));
        }
    }
}

// Space still presses a button of the row, and an arrow on a button outside
// the row still goes on along the window's tab ring.
TEST(ButtonRowKeys, OtherKeysAndOtherButtonsAreLeftAlone) {
    Row row(Row::Blocked::Disabled);
    int clicks = 0;
    QObject::connect(row.buttons[1], &QPushButton::clicked, [&] { ++clicks; });
    row.buttons[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row.buttons[1], Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[1]);
    EXPECT_EQ(row.focusAfter(4, Qt::Key_Tab), QStringLiteral("after"));
    row.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row.before, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[0]);
}
