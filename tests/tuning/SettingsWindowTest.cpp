// The Settings page inside the main window that read the simulated radio:
// reading writes nothing back, the CSN pair switches the channel controls,
// and a fresh read shows every setting that was changed.

#include "../app/AppFixture.h"
#include "OptionBytes.h"
#include "Program.h"
#include "SettingsPage.h"
#include "TabForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

constexpr int kSettingsTab = 1;
// The timeout pair's On button, Option13: its setting is in the EEPROM.
constexpr int kTimeoutOn = 2 * static_cast<int>(kTxTimeoutPair) + 1;

// Flips every setting an option byte holds, each as its reading tells it.
void flipEverySetting(sim::Ram& ram) {
    for (const OptionReading& reading : optionReadings()) {
        auto& byte = ram[static_cast<std::size_t>(reading.ramAddress)];
        if (reading.bit == kBitsHoldOne)
            byte = static_cast<std::uint8_t>((byte & ~0x07) | ((byte & 0x07) == 1 ? 0 : 1));
        else
            byte = static_cast<std::uint8_t>(byte ^ (1 << reading.bit));
    }
}

// A user's click on the button's circle: a stretched button takes clicks
// only on its circle and caption.
void clickOn(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

struct WindowFixture {
    WindowFixture() : program(app.context) {
        program.start(false);
        program.programRadio();
        main = program.mainWindow();
        // The page as the main window wired it.
        page = main->findChild<SettingsPage*>();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        main->tabStrip()->setCurrentIndex(kSettingsTab);  // the clicks land on this page
        app.radio.clearWritten();
    }
    bool enabled(const QString& name) const {
        auto* control = main->findChild<QWidget*>(name);
        if (!control) ADD_FAILURE() << "no control " << name.toStdString();
        return control && control->isEnabled();
    }
    QString label(const char* name) const {
        return main->findChild<QLabel*>(QLatin1String(name))->text();
    }
    // The messages since the last clearWritten() that wrote a setting: RAM
    // writes to the settings' bytes and EEPROM write blocks.
    QStringList settingWrites() const {
        static const QStringList settingBytes{"50", "51", "52", "61", "62", "93", "98"};
        QStringList found;
        for (const QString& message : app.radio.written().split(QLatin1Char('*'))) {
            const bool ramWrite = message.startsWith(QLatin1String("0200")) &&
                                  settingBytes.contains(message.mid(4, 2));
            const bool eepromWrite =
                message.startsWith(QLatin1String("020063")) && message.mid(12, 2) == "00";
            if (ramWrite || eepromWrite) found << message;
        }
        return found;
    }

    AppFixture app;
    Program program;
    TabForm* main = nullptr;
    SettingsPage* page = nullptr;
};

const char* const kChannelControls[] = {"Label18(2)", "Text31(2)",  "Text32(7)",  "Label29(3)",
                                        "Label30(8)", "Label33(5)", "Label57(4)", "Label60(8)",
                                        "Label9(2)",  "Text2(5)",   "Text16(7)",  "Text18(2)"};
const char* const kLowPowerRow[] = {"Label7",     "Text17(0)",  "Text17(1)", "Text17(7)",
                                    "Label59(0)", "Label59(1)", "Label59(2)"};
const char* const kFirstTwoChannels[] = {"Text31(0)", "Text32(1)", "Text2(1)", "Text18(0)",
                                         "Label60(2)"};

}  // namespace

TEST(SettingsWindow, ReadingTheRadioWritesNoSettingBack) {
    WindowFixture f;
    ASSERT_TRUE(f.page);
    // The radio changed behind the program's back: every decoded setting
    // flips, so the read selects the other button of every pair.
    auto& ram = f.app.radio.firmware.ram();
    flipEverySetting(ram);
    const bool timerWasOn = f.page->option(kTimeoutOn)->isChecked();
    f.app.context.memory.FillEepromBlock(326, timerWasOn ? 0 : 30, 8);
    QList<int> selected;
    for (int n = 1; n <= SettingsPage::kOptionCount; ++n) {
        if (f.page->option(n)->isChecked()) selected << n;
    }
    f.app.radio.clearWritten();

    f.main->readRadio();
    for (const int n : selected) EXPECT_FALSE(f.page->option(n)->isChecked()) << "Option" << n;
    ASSERT_TRUE(f.app.radio.written().contains(QStringLiteral("*02006620\r")));  // the dump
    // Selecting the buttons while the pages were filled wrote nothing back.
    EXPECT_EQ(f.settingWrites(), QStringList());
    EXPECT_EQ(ram[152], 0);  // no update flags
}

TEST(SettingsWindow, QlnkDisablesChannelsThreeToEightAndHighLowPowerEnablesThem) {
    WindowFixture f;
    clickOn(f.page->option(4));
    for (const char* name : kChannelControls) EXPECT_FALSE(f.enabled(QLatin1String(name))) << name;
    for (const char* name : kLowPowerRow) EXPECT_FALSE(f.enabled(QLatin1String(name))) << name;
    for (const char* name : kFirstTwoChannels) EXPECT_TRUE(f.enabled(QLatin1String(name))) << name;
    EXPECT_EQ(f.label("Label40(1)"), QStringLiteral("QLNK Channel 1/2"));

    clickOn(f.page->option(3));
    for (const char* name : kChannelControls) EXPECT_TRUE(f.enabled(QLatin1String(name))) << name;
    for (const char* name : kLowPowerRow) EXPECT_TRUE(f.enabled(QLatin1String(name))) << name;
    EXPECT_EQ(f.label("Label40(1)"), QStringLiteral("High/Low Power"));
}

TEST(SettingsWindow, AFreshReadShowsEverySettingThatWasChanged) {
    WindowFixture f;
    // Every pair but the timeout's to the button not selected now.
    QList<int> chosen;
    for (int first = 1; first < SettingsPage::kOptionCount; first += 2) {
        if (first == kTimeoutOn) continue;
        const int other = f.page->option(first)->isChecked() ? first + 1 : first;
        clickOn(f.page->option(other));
        chosen << other;
    }
    clickOn(f.page->option(kTimeoutOn));
    QLineEdit* text15 = f.page->timeoutBox();
    text15->setFocus();
    text15->selectAll();
    QTest::keyClicks(text15, QStringLiteral("30"));
    QTest::keyClick(text15, Qt::Key_Return);
    ASSERT_EQ(f.label("Label45(1)"), QStringLiteral("30 s"));

    f.main->readRadio();
    for (const int n : chosen) {
        EXPECT_TRUE(f.page->option(n)->isChecked()) << "Option" << n;
    }
    EXPECT_TRUE(f.page->option(kTimeoutOn)->isChecked());
    EXPECT_EQ(text15->text(), QStringLiteral("30"));
    EXPECT_TRUE(text15->isEnabled());
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("30 s"));
    EXPECT_EQ(f.label("Label34(1)"), f.page->option(chosen[0])->text());
}
