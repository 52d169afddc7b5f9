// Typing into the Frequency page of a main window that read the simulated
// radio: what the boxes show and what the radio holds afterwards.

#include "AppFixture.h"
#include "Program.h"
#include "RadioDecoding.h"
#include "TabForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct PageFixture : ReadWindow {
    using ReadWindow::ReadWindow;
    QLineEdit* box(const char* array, int i) const {
        return main->findChild<QLineEdit*>(
            QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i));
    }
    QString label(const char* array, int i) const {
        return main->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i))
            ->text();
    }
    void type(QLineEdit* target, const QString& keys) {
        target->setFocus();
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, keys);
    }
};

}  // namespace

TEST(FrequencyPage, EnterTakesTheEntryAndTheRadioHoldsIt) {
    PageFixture f;
    f.app.radio.firmware.ram()[0x58] = 7;
    QLineEdit* tx = f.box("Text31", 1);
    f.type(tx, QStringLiteral("1500113"));  // the "." comes by itself after three digits
    EXPECT_EQ(tx->text(), QStringLiteral("150.0113"));
    QTest::keyClick(tx, Qt::Key_Return);
    EXPECT_EQ(tx->text(), QStringLiteral("150.01250"));
    EXPECT_EQ(f.label("Label30", 2), QStringLiteral("150.01250"));
    const auto& eeprom = f.app.radio.firmware.eeprom();
    EXPECT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 86 + 3, 3)),
              QStringLiteral("150012"));
    EXPECT_EQ(f.app.radio.session.TxChannelKhz[1], 150012);
    // Deviation and balance of every channel were recomputed and shown:
    // channel 2 now lies at 150.012 MHz on the line through the band edges
    // (138 and 160 MHz; deviation 30 and 36, balance -4 and 6), where it held
    // 34 and 2 at 151.625 MHz.
    EXPECT_EQ(f.app.radio.written().count(QStringLiteral("*02006308")), 2);
    EXPECT_EQ(eeprom[254 + 1], 33);
    EXPECT_EQ(eeprom[246 + 1], 1 + 31);
    EXPECT_EQ(f.box("Text2", 1)->text(), QStringLiteral("33"));
    EXPECT_EQ(f.label("Label57", 2), QStringLiteral("33"));
    EXPECT_EQ(f.box("Text16", 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.label("Label58", 2), QStringLiteral("1"));
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(tx->hasFocus());  // the lock during the exchanges did not take it away

    // The taken text stays when the box is left.
    f.box("Text32", 1)->setFocus();
    EXPECT_EQ(tx->text(), QStringLiteral("150.01250"));
}

// After an Enter the box's whole text is selected: "151" typed next replaces
// the entry and is programmed, where running on from it ("150.01250151")
// would have programmed 150.0125 MHz a second time.
TEST(FrequencyPage, TheNextNumberTypedAfterEnterReplacesTheEntry) {
    PageFixture f;
    QLineEdit* tx = f.box("Text31", 1);
    // Channel 2's TX digits (EEPROM 89, 0x0059) in a block write.
    const QString first = QStringLiteral("*02006303005900A55A150012");
    f.type(tx, QStringLiteral("150.0125"));
    QTest::keyClick(tx, Qt::Key_Return);
    ASSERT_EQ(tx->text(), QStringLiteral("150.01250"));
    EXPECT_TRUE(tx->hasFocus());
    EXPECT_EQ(tx->selectedText(), tx->text());
    EXPECT_EQ(f.app.radio.written().count(first), 1);

    QTest::keyClicks(tx, QStringLiteral("151"));
    EXPECT_EQ(tx->text(), QStringLiteral("151"));
    QTest::keyClick(tx, Qt::Key_Return);
    EXPECT_EQ(tx->text(), QStringLiteral("151.00000"));
    const auto& eeprom = f.app.radio.firmware.eeprom();
    EXPECT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 86 + 3, 3)),
              QStringLiteral("151000"));
    EXPECT_EQ(f.app.radio.written().count(first), 1);
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*02006303005900A55A151000")));
}

TEST(FrequencyPage, LeavingABoxUndoesAnEntryThatWasNotTaken) {
    PageFixture f;
    QLineEdit* rx = f.box("Text32", 0);
    const QString before = rx->text();
    f.type(rx, QStringLiteral("999"));
    QTest::keyClick(rx, Qt::Key_Return);  // outside the band: ignored
    EXPECT_EQ(rx->text(), QStringLiteral("999"));
    f.box("Text31", 0)->setFocus();
    EXPECT_EQ(rx->text(), before);
    EXPECT_TRUE(f.app.radio.written().isEmpty());
}

TEST(FrequencyPage, AZeroEntryClearsTheChannel) {
    PageFixture f;
    QLineEdit* rx = f.box("Text32", 2);
    f.type(rx, QStringLiteral("0"));
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_EQ(rx->text(), QStringLiteral("---.-----"));
    EXPECT_EQ(f.label("Label33", 3), QStringLiteral("---.-----"));
    f.box("Text31", 0)->setFocus();
    EXPECT_EQ(rx->text(), QStringLiteral("---.-----"));
    const auto& eeprom = f.app.radio.firmware.eeprom();
    EXPECT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 158 + 6, 3)),
              QStringLiteral("000000"));
}

// Channel 1's new TX frequency, its deviation and balance on the line through
// the band edges, and the unit's powers, in the grid's first two columns,
// before and after the radio is read again.
TEST(FrequencyPage, AFreshReadShowsWhatWasProgrammed) {
    struct Case {
        sim::SampleUnit unit;
        const char* typed;
        const char* shown;
        QStringList grid;  // deviation, balance, low power, high power of channels 1 and 2
    };
    const Case cases[] = {
        // 151.2375 MHz between 138 MHz (deviation 30, balance -4) and 160 MHz (36, 6).
        {sim::SampleUnit::Vhf,
         "151.2375",
         "151.23750",
         {"34", "34", "2", "2", "4", "4", "12", "12"}},
        // 455.006 MHz between 451 MHz (deviation 28, balance 3) and 471 MHz (34, -5).
        {sim::SampleUnit::Uhf,
         "455.00625",
         "455.00625",
         {"29", "31", "1", "-1", "5", "5", "13", "13"}},
    };
    for (const Case& c : cases) {
        AppFixture app(c.unit);
        Program program(app.context);
        program.start(false);
        program.programRadio();
        TabForm* main = program.mainWindow();
        const auto grid = [main] {
            QStringList texts;
            for (const char* row : {"Text2", "Text16", "Text17", "Text18"}) {
                for (int i = 0; i < 2; ++i) {
                    texts << main->findChild<QLineEdit*>(
                                     QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i))
                                 ->text();
                }
            }
            return texts;
        };
        auto* tx = main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"));
        tx->setFocus();
        tx->setText(QLatin1String(c.typed));
        QTest::keyClick(tx, Qt::Key_Return);
        ASSERT_EQ(tx->text(), QLatin1String(c.shown));
        EXPECT_EQ(grid(), c.grid) << c.typed;
        main->readRadio();
        EXPECT_EQ(tx->text(), QLatin1String(c.shown));
        EXPECT_EQ(grid(), c.grid) << c.typed;
    }
}

// A two-channel UHF unit shows channels 1 and 2 only. A TX entry on channel 1
// recomputes every channel's deviation and balance, those of the hidden
// channels from their own stored frequencies: channel 1 follows its new
// frequency and channels 3 to 8 keep the values that are true to theirs.
TEST(FrequencyPage, ATxEntryOnATwoChannelUnitKeepsTheHiddenChannelsValues) {
    PageFixture f(sim::SampleUnit::Uhf);
    ASSERT_FALSE(f.box("Text31", 2)->isEnabled());
    const sim::Eeprom before = f.app.radio.firmware.eeprom();
    QLineEdit* tx = f.box("Text31", 0);
    f.type(tx, QStringLiteral("4615"));
    QTest::keyClick(tx, Qt::Key_Return);
    ASSERT_EQ(tx->text(), QStringLiteral("461.50000"));

    const sim::Eeprom& after = f.app.radio.firmware.eeprom();
    EXPECT_EQ(QString::fromStdString(sim::toHex(after.data() + 86, 3)), QStringLiteral("461500"));
    // On the line through the unit's band edges (451 and 471 MHz, deviation
    // 28 and 34, balance 3 and -5) at 461.5 MHz; at 457.0125 MHz it held 30 and 1.
    EXPECT_EQ(after[254], 31);
    EXPECT_EQ(after[246], -1 + 31);
    EXPECT_EQ(f.box("Text2", 0)->text(), QStringLiteral("31"));
    EXPECT_EQ(f.box("Text16", 0)->text(), QStringLiteral("-1"));
    for (std::size_t i = 1; i < static_cast<std::size_t>(kChannels); ++i) {
        EXPECT_EQ(after[254 + i], before[254 + i]) << "deviation of channel " << i + 1;
        EXPECT_EQ(after[246 + i], before[246 + i]) << "balance of channel " << i + 1;
    }
}
