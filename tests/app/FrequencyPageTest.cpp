// Typing into the Frequency page of a main window that read the simulated
// radio: what the boxes show and what the radio holds afterwards.

#include "AppFixture.h"
#include "ChannelInterpolation.h"
#include "Program.h"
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
    // Deviation and balance of every channel were recomputed and shown.
    EXPECT_EQ(f.app.radio.written().count(QStringLiteral("*02006308")), 2);
    EXPECT_EQ(f.box("Text2", 1)->text(), f.label("Label57", 2));
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(tx->hasFocus());  // the lock during the exchanges did not take it away

    // The taken text stays when the box is left.
    f.box("Text32", 1)->setFocus();
    EXPECT_EQ(tx->text(), QStringLiteral("150.01250"));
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

TEST(FrequencyPage, AFreshReadShowsWhatWasProgrammed) {
    struct Case {
        sim::SampleUnit unit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{sim::SampleUnit::Vhf, "151.2375", "151.23750"},
                          {sim::SampleUnit::Uhf, "455.00625", "455.00625"}};
    for (const Case& c : cases) {
        AppFixture app(c.unit);
        Program program(app.context);
        program.start(false);
        program.programRadio();
        TabForm* main = program.mainWindow();
        auto* tx = main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"));
        tx->setFocus();
        tx->setText(QLatin1String(c.typed));
        QTest::keyClick(tx, Qt::Key_Return);
        ASSERT_EQ(tx->text(), QLatin1String(c.shown));
        QStringList grid;
        for (const char* row : {"Text2", "Text16", "Text17", "Text18"}) {
            for (int i = 0; i < 2; ++i) {
                grid << main->findChild<QLineEdit*>(
                                QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i))
                            ->text();
            }
        }
        main->readRadio();
        EXPECT_EQ(tx->text(), QLatin1String(c.shown));
        QStringList reread;
        for (const char* row : {"Text2", "Text16", "Text17", "Text18"}) {
            for (int i = 0; i < 2; ++i) {
                reread << main->findChild<QLineEdit*>(
                                  QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i))
                              ->text();
            }
        }
        EXPECT_EQ(reread, grid) << c.typed;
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
    // The unit's band edges: 451 and 471 MHz, deviation 28 and 34, balance 3 and -5.
    EXPECT_EQ(after[254], interpolatedValue(461500, 451000, 471000, 28, 34));
    EXPECT_EQ(after[246], interpolatedValue(461500, 451000, 471000, 3, -5) + 31);
    EXPECT_NE(after[254], before[254]);
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_EQ(after[254 + i], before[254 + i]) << "deviation of channel " << i + 1;
        EXPECT_EQ(after[246 + i], before[246 + i]) << "balance of channel " << i + 1;
    }
}
