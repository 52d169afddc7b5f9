// Changing alignment values by slider, by box and in the per-channel grid:
// what the simulated radio holds afterwards.

#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "Program.h"
#include "TabForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct ValuesFixture : ReadWindow {
    QWidget* slider(int n) { return main->findChild<QWidget*>(QStringLiteral("RampBar%1").arg(n)); }
    QLineEdit* box(const QString& name) { return main->findChild<QLineEdit*>(name); }
    // The user moves slider n to `value` (the slider raises Change at the end).
    void moveSlider(int n, int value) {
        slider(n)->setProperty("Value", value);
        QMetaObject::invokeMethod(slider(n), "Change");
    }
    void enter(const QString& name, const QString& text) {
        QLineEdit* target = box(name);
        target->setFocus();
        target->setText(text);
        QTest::keyClick(target, Qt::Key_Return);
    }
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(
            sim::toHex(app.radio.firmware.eeprom().data() + offset, count));
    }
    int ram(int address) const { return app.radio.firmware.ram()[address]; }
};

}  // namespace

TEST(AlignmentValues, SlidersWriteTheirStoredBytes) {
    struct Case {
        int slider, value, offset, copies, ramA, ramB;
        const char* stored;
        bool flag;
    };
    const Case cases[] = {
        {1, -31, 230, 8, 133, 156, "3F", true}, {1, 32, 230, 8, 133, 156, "00", true},
        {9, -31, 28, 1, 132, 155, "00", true},  {9, 32, 28, 1, 132, 155, "3F", true},
        {13, 200, 318, 8, 143, 0, "C8", false}, {14, 10, 310, 8, 142, 0, "0A", false},
    };
    for (const Case& c : cases) {
        ValuesFixture f;
        f.app.radio.firmware.ram()[208] = 0;
        f.moveSlider(c.slider, c.value);
        EXPECT_EQ(f.eeprom(c.offset, c.copies), QString(QLatin1String(c.stored)).repeated(c.copies))
            << c.slider;
        EXPECT_EQ(f.ram(c.ramA), QString(QLatin1String(c.stored)).toInt(nullptr, 16)) << c.slider;
        if (c.ramB) {
            EXPECT_EQ(f.ram(c.ramB), f.ram(c.ramA));
        }
        EXPECT_EQ((f.ram(208) & 0x80) != 0, c.flag) << c.slider;
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

TEST(AlignmentValues, BoxEntriesAreCheckedAndRounded) {
    ValuesFixture f;
    const QString before = f.eeprom(270, 8);
    f.enter(QStringLiteral("Text4"), QStringLiteral("70"));  // outside 0..63
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), f.slider(4)->property("Value").toString());
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->selectedText(),
              f.box(QStringLiteral("Text4"))->text().left(4));
    f.enter(QStringLiteral("Text4"), QStringLiteral("abc"));
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.eeprom(270, 8), before);
    EXPECT_TRUE(f.app.radio.written().isEmpty());

    f.enter(QStringLiteral("Text4"), QStringLiteral("20.5"));
    EXPECT_EQ(f.slider(4)->property("Value").toInt(), 20);
    EXPECT_EQ(f.eeprom(270, 8), QStringLiteral("14").repeated(8));
    EXPECT_EQ(f.ram(137), 0x14);
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), QStringLiteral("20.5"));

    f.app.radio.clearWritten();
    f.enter(QStringLiteral("Text4"), QStringLiteral("20"));  // the slider's value again
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*020063080")));  // EEPROM rewritten
    EXPECT_FALSE(f.app.radio.written().contains(QStringLiteral("*02008914")));  // no RAM write

    f.enter(QStringLiteral("Text1"), QStringLiteral("-5"));
    EXPECT_EQ(f.eeprom(230, 8), QStringLiteral("25").repeated(8));
    EXPECT_EQ(f.ram(133), 0x25);
    EXPECT_EQ(f.ram(156), 0x25);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(AlignmentValues, ADragWritesOnceAtRelease) {
    ValuesFixture f;
    for (const int value : {10, 11, 12}) {
        f.slider(11)->setProperty("Value", value);
        QMetaObject::invokeMethod(f.slider(11), "Move");
    }
    EXPECT_EQ(f.box(QStringLiteral("Text11"))->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.app.radio.written().isEmpty());
    QMetaObject::invokeMethod(f.slider(11), "Change");
    EXPECT_EQ(f.eeprom(278, 8), QStringLiteral("0C").repeated(8));
    EXPECT_EQ(f.app.radio.written().count(QStringLiteral("*020063")), 1);
}

TEST(AlignmentValues, GridEntriesWriteLiveBytesOnlyForTheChannelInUse) {
    for (const int inUse : {2, 5}) {
        ValuesFixture f;
        f.app.radio.firmware.ram()[88] = static_cast<std::uint8_t>(inUse);
        f.app.radio.firmware.ram()[138] = 0;
        f.enter(QStringLiteral("Text2(2)"), QStringLiteral("40"));
        EXPECT_EQ(f.eeprom(254 + 2, 1), QStringLiteral("28"));
        EXPECT_EQ(f.ram(138) == 40, inUse == 2) << inUse;
        EXPECT_EQ(f.main->findChild<QLabel*>(QStringLiteral("Label57(3)"))->text(),
                  QStringLiteral("40"));
    }
    ValuesFixture f;
    const QString before = f.eeprom(302, 8);
    const QString shown = f.box(QStringLiteral("Text17(1)"))->text();
    f.enter(QStringLiteral("Text17(1)"), QStringLiteral("16"));  // above 15
    EXPECT_EQ(f.eeprom(302, 8), before);
    f.box(QStringLiteral("Text2(0)"))->setFocus();
    EXPECT_EQ(f.box(QStringLiteral("Text17(1)"))->text(), shown);
}

TEST(AlignmentValues, EnterTwiceInTheReceiveTrimLeavesTheWindowsUsable) {
    ValuesFixture f;
    f.enter(QStringLiteral("Text8"), QStringLiteral("3"));
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(f.main->workbench().RxTrimLive);
    f.enter(QStringLiteral("Text8"), QStringLiteral("4"));
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_EQ(f.eeprom(238, 8), QStringLiteral("1C").repeated(8));  // 32 - 4
}

TEST(AlignmentValues, TheReceiveTrimKeepsTheFocusAndLeavingItEndsTheLiveTest) {
    ValuesFixture f;
    f.enter(QStringLiteral("Text8"), QStringLiteral("5"));
    EXPECT_TRUE(f.box(QStringLiteral("Text8"))->hasFocus());  // the exchange's lock did not take it
    EXPECT_TRUE(f.main->workbench().RxTrimLive);
    EXPECT_EQ(f.ram(153) & 0x10, 0x10);
    f.box(QStringLiteral("Text4"))->setFocus();
    EXPECT_FALSE(f.main->workbench().RxTrimLive);
    EXPECT_FALSE(f.app.radio.session.Busy());
}
