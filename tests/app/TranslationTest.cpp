// The program's texts reach the user through Qt's translator: a marking
// translator shows which texts of the pages, tables and messages ask for a
// translation and in which context, and the loader installs a real one.

#include "AlignmentPage.h"
#include "AppFixture.h"
#include "ComponentLoader.h"
#include "ConfigFileFormat.h"
#include "ConfigForm.h"
#include "Decoders.h"
#include "EepromKey.h"
#include "FrequencyPage.h"
#include "NormExit.h"
#include "OptionBytes.h"
#include "OptionPairs.h"
#include "PortList.h"
#include "RestorePage.h"
#include "SerialForm.h"
#include "SerialMonitor.h"
#include "SettingsPage.h"
#include "SummaryLayout.h"
#include "SummaryPage.h"
#include "TranslationLoader.h"
#include "WelcomeForm.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace korv {
namespace {

// Shows every text it is asked for as <<context|text>>.
class MarkingTranslator final : public QTranslator {
public:
    // The two-argument arg() fills both places in one pass, so a %1 or %2 inside the source text
    // survives for the caller to fill later. That is how marks come to be nested. The
    // disambiguation and the plural count are ignored, so texts that differ only in those look the
    // same here.
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        return QStringLiteral("<<%1|%2>>")
            .arg(QLatin1String(context), QString::fromUtf8(sourceText));
    }
    // The base class calls a translator with no file loaded empty, as this one would be, and
    // installTranslator() reports failure for an empty translator.
    bool isEmpty() const override { return false; }
};

// Holds the translator by reference, so the translator must be declared before this guard and
// outlive it. Windows declared after the guard are destroyed first, which means the marks stay in
// place for their whole life.
class Installed {
public:
    explicit Installed(QTranslator& translator) : translator_(translator) {
        QCoreApplication::installTranslator(&translator_);
    }
    // The translator list belongs to the application, so marks left installed would show up in
    // later tests of the same process.
    ~Installed() { QCoreApplication::removeTranslator(&translator_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    QTranslator& translator_;
};

// Picks the property of a widget that a case compares.
enum class Shown { Text, Title, ToolTip };

// The tool tip comes first because any widget can have one. For the rest the kind has to match the
// widget: Title needs a QGroupBox, Text a QLabel or some kind of button, since the results of
// those casts are used directly.
QString shownText(const QWidget& widget, Shown what) {
    if (what == Shown::ToolTip) return widget.toolTip();
    if (what == Shown::Title) return qobject_cast<const QGroupBox*>(&widget)->title();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    return qobject_cast<const QAbstractButton*>(&widget)->text();
}

// The translator is installed before the first page is built, so that texts looked up during
// construction go through it as well.
TEST(Translation, PagesShowTheirCaptionsAndTableTextsTranslated) {
    MarkingTranslator marking;
    const Installed installed(marking);
    QTemporaryDir components;
    // The component folder is a fresh, empty temporary one. The loader is declared before the
    // alignment page that is given it, and so outlives that page.
    ComponentLoader loader(components.path(), QCoreApplication::applicationDirPath());
    FrequencyPage frequency;
    SettingsPage settings;
    AlignmentPage alignment(loader);
    RestorePage restore;
    SummaryPage summary;

    struct Case {
        const QWidget& page;
        const char* name;
        Shown what;
        const char* expected;
    };
    // A text's context does not follow from its page: the Settings page has captions from both
    // image and tuning. Nor is the index in an object name a fixed distance from the channel
    // number: Label9(2) shows Channel 3, but Label56(4) shows Channel 4.
    const Case cases[] = {
        {frequency, "TxColumnCaption", Shown::Text, "<<freq|TX Frequency (MHz)>>"},
        {frequency, "Text32(7)", Shown::ToolTip, "<<freq|Receive Frequency in MHz>>"},
        {settings, "Frame2", Shown::Title, "<<image|CSN Input>>"},
        {settings, "Option26", Shown::Text, "<<image|Never Mute>>"},
        {settings, "TimeoutTimeCaption", Shown::Text, "<<tuning|Timeout Time  1 - 255 (s)>>"},
        {alignment, "Frame29", Shown::Title, "<<tuning|Auto Alignment - Lower Band Edge>>"},
        {alignment, "Label5", Shown::Text, "<<tuning|Deviation>>"},
        {alignment, "Text16(0)", Shown::ToolTip, "<<tuning|Value between -31 and 32.>>"},
        {alignment, "Label9(2)", Shown::Text, "<<tuning|Channel 3>>"},
        {restore, "PRestoreText", Shown::Text,
         "<<cfgfile|Check this option to restore the EEPROM in the radio. This EXCLUDES power "
         "settings and squelch settings.>>"},
        {summary, "Label3(0)", Shown::Text, "<<image|Serial Number>>"},
        {summary, "Label56(4)", Shown::Text, "<<image|Channel 4>>"},
    };
    for (const Case& c : cases) {
        const auto* widget = c.page.findChild<QWidget*>(QLatin1String(c.name));
        // Stops before a null pointer reaches shownText(), which takes a reference. A wrong text
        // is only an EXPECT, so the remaining cases still run.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(shownText(*widget, c.what), QLatin1String(c.expected)) << c.name;
    }
}

TEST(Translation, MessagesAndDecodedTextsAreTranslatedWhenMade) {
    MarkingTranslator marking;
    const Installed installed(marking);

    const ModelInfo model = decodeModel(0x40, 0x12);
    EXPECT_EQ(model.powerText, QStringLiteral("<<image|10 Watts>>"));
    // The supply text is optional; value_or() turns an absent one into an empty string, which
    // fails the comparison without reading an empty optional.
    EXPECT_EQ(model.supplyText.value_or(QString()), QStringLiteral("<<image|Unregulated>>"));
    EXPECT_EQ(model.bandwidthText, QStringLiteral("<<image|Narrow>>"));

    QTemporaryDir dir;
    // The name lies in a new temporary folder where nothing creates it, so reading it has to end
    // in a problem text.
    const QString missing = dir.filePath(QStringLiteral("missing.cfg"));
    EXPECT_TRUE(readImageFile(missing).problem.startsWith(QStringLiteral("<<cfgfile|The file ")));

    // The environment belongs to the whole process, so the variable is removed right after the
    // call, before the text is checked. EXPECT_FALSE does not leave the test, so the removal runs
    // even when that check fails.
    qputenv(kEepromKeyVariable, "XYZ");
    QString error;
    EXPECT_FALSE(eepromKeyFromEnvironment(&error).has_value());
    qunsetenv(kEepromKeyVariable);
    EXPECT_TRUE(error.startsWith(QStringLiteral("<<link|The setting "))) << error.toStdString();
}

TEST(Translation, WindowsShowTheirCaptionsAndButtonsTranslated) {
    MarkingTranslator marking;
    const Installed installed(marking);
    testing::ReadWindow window;
    Program& program = window.program;
    TabForm& main = *window.main;

    struct Case {
        const QWidget& window;
        const char* name;
        const char* expected;
    };
    // Object names are unique only within a window: Command1 is "Receiving" in the main window and
    // "Save Config" in the exit dialog. Each case therefore names the window to search.
    const Case cases[] = {
        {program.welcome(), "Command2", "<<app|Program Radio>>"},
        {program.welcome(), "Label1",
         "<<app|Welcome to the VELKOR KORV-QPSW.         Please have the unit turned on to "
         "prepare for establishing a serial link when we go to the next screen.  >>"},
        {main, "Command1", "<<app|Receiving>>"},
        {main, "Command3", "<<app|Read Radio>>"},
        {program.serial(), "Check1", "<<app|Show Data on Screen>>"},
        {*main.exitDialog(), "Command1", "<<app|Save Config>>"},
    };
    for (const Case& c : cases) {
        const auto* widget = c.window.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(shownText(*widget, Shown::Text), QLatin1String(c.expected)) << c.name;
    }
    EXPECT_EQ(program.config().windowTitle(), QStringLiteral("<<app|Configuration>>"));
    EXPECT_EQ(main.tabStrip()->tabText(4), QStringLiteral("<<app|Restore EE>>"));
    EXPECT_EQ(main.tabStrip()->tabToolTip(4),
              QStringLiteral("<<app|loads eeprom config file into radio>>"));
    EXPECT_TRUE(main.tabStrip()->tabToolTip(0).isEmpty());  // no tool tip stays none
    EXPECT_EQ(main.page(3)->accessibleName(), QStringLiteral("<<app|Quick Look>>"));
    // What a screen reader calls a control without a caption, a table's box
    // by its row and column.
    const auto spokenName = [&main](const char* name) {
        // A widget that cannot be found gives a readable mismatch in place of a null dereference.
        const auto* widget = main.findChild<QWidget*>(QLatin1String(name));
        return widget ? widget->accessibleName() : QStringLiteral("(missing)");
    };
    EXPECT_EQ(spokenName("Command5"), QStringLiteral("<<app|Print the summary>>"));
    // Row index 2 is Channel 3. The row and column texts are each translated in freq, and the
    // pattern that joins them is translated in controls, hence the marks within a mark.
    EXPECT_EQ(spokenName("Text32(2)"),
              QStringLiteral("<<controls|<<freq|Channel 3>> <<freq|RX Frequency (MHz)>>>>"));

    // The monitor test is told from its button's caption: in another
    // language it opens and closes the squelch all the same.
    auto* monitor = main.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->text(), QStringLiteral("<<app|Monitor>>"));
    // The caption alone would not prove that anything reached the radio, so each click is also
    // checked against the state of the simulated firmware.
    monitor->click();
    EXPECT_EQ(monitor->text(), QStringLiteral("<<app|Open Squelch>>"));
    EXPECT_TRUE(window.app.radio.firmware.monitoring());
    monitor->click();
    EXPECT_EQ(monitor->text(), QStringLiteral("<<app|Monitor>>"));
    EXPECT_FALSE(window.app.radio.firmware.monitoring());
}

// The Summary shows each setting as the Settings page names it, in the
// user's language: after a read, after a click on the other button, and
// after a restart as the radio holds it.
TEST(Translation, TheSummaryShowsTheSettingsInTheUsersLanguage) {
    MarkingTranslator marking;
    const Installed installed(marking);
    testing::ReadWindow window;
    // Looks the label up and reads it anew on each call, so the same helper serves before and
    // after a click.
    const auto summaryOf = [&](const OptionPair& pair) {
        return window.main->findChild<QLabel*>(summaryValueName(pair.summaryLabel, 1))->text();
    };
    for (const OptionPair& pair : kOptionPairs) {
        // Comparing addresses works only because the loop variable is a reference into
        // kOptionPairs; a copy would never match and the timeout pair would not be skipped.
        if (&pair == &kOptionPairs[kTxTimeoutPair]) continue;  // shows seconds, not a caption
        SCOPED_TRACE(pair.frameName);
        auto* first = window.main->findChild<QAbstractButton*>(QLatin1String(pair.first.name));
        auto* second = window.main->findChild<QAbstractButton*>(QLatin1String(pair.second.name));
        ASSERT_TRUE(first && second);
        // Which button is on depends on what was read from the radio, so the test takes it from
        // the page and then clicks the opposite one.
        QAbstractButton* selected = first->isChecked() ? first : second;
        QAbstractButton* other = selected == first ? second : first;
        EXPECT_EQ(summaryOf(pair), selected->text());
        other->click();
        EXPECT_EQ(summaryOf(pair), other->text());
        // Without this, the comparison above would also pass if both texts were untranslated or
        // empty.
        EXPECT_TRUE(other->text().startsWith(QLatin1String("<<image|")));
    }
    // And as the radio holds them after a restart: every option bit clear.
    const OptionByteValues held{};
    // The loop above left the pairs it clicked on the opposite of what was read, so this call has
    // to bring both the buttons and the Summary to the held values.
    window.main->showHeldSettings(held);
    for (const OptionReading& reading : optionReadings()) {
        const OptionPair& pair = optionPair(reading.setting);
        SCOPED_TRACE(pair.frameName);
        // The expected button is worked out from the same bytes, so no caption or bit position is
        // written into the test.
        const auto* selected = window.main->findChild<QAbstractButton*>(
            QLatin1String(selectedButton(reading, held).name));
        ASSERT_TRUE(selected);
        EXPECT_TRUE(selected->isChecked());
        EXPECT_EQ(summaryOf(pair), selected->text());
    }
}

TEST(Translation, LinkAsksAndTellsInTheUsersLanguage) {
    MarkingTranslator marking;
    const Installed installed(marking);
    sim::Faults faults;
    faults.echoOnce = true;  // every recovery fails: the link asks, then gives up
    testing::SimRadio radio(sim::SampleUnit::Vhf, faults);
    SerialMonitor monitor(radio.link);
    EXPECT_EQ(monitor.statusText(),
              QStringLiteral("<<link|Serial Programming.  Please Wait.>>\r\n"));

    // In the test, the end of the program arrives as an exception, so the prompts and the status
    // can still be examined after the link gives up.
    EXPECT_THROW(radio.link.SendMessageChk(QStringLiteral("?"), 0, 0), testing::ProgramEnded);
    // The whole list is compared, so a third prompt or a different order fails too.
    EXPECT_EQ(radio.prompts.messages,
              (QStringList{QStringLiteral("<<link|Attempting to restart serial comm. Make sure "
                                          "power is ON,then click on OK>>"),
                           QStringLiteral("<<link|Communications With Radio have failed. "
                                          "Program Ending>>")}));
    // This is a different source text from the first status: it has two spaces before the closing
    // mark, so a status left unchanged would not pass.
    EXPECT_TRUE(monitor.statusText().startsWith(
        QStringLiteral("<<link|Serial Programming.  Please Wait.  >>")))
        << monitor.statusText().toStdString();
}

TEST(Translation, LoaderInstallsTheLanguagesTranslationFromTheFolder) {
    const QString folder = QStringLiteral(KORV_TEST_TRANSLATIONS);
    // Asks for the text on each call, so the answer reflects the translators installed at that
    // moment.
    const auto selectComport = [] { return QCoreApplication::translate("app", kSelectComport); };
    {
        const std::unique_ptr<QTranslator> german(
            installTranslation(folder, QLocale(QStringLiteral("de_DE"))));
        ASSERT_NE(german, nullptr);
        EXPECT_EQ(selectComport(), QStringLiteral("Schnittstelle w\u00e4hlen"));
    }
    // Deleting a translator takes it out of the application.
    EXPECT_EQ(selectComport(), QLatin1String(kSelectComport));

    // Neither a language without a translation in the folder nor a folder without any files yields
    // a translator, and the last check shows that the failed attempts left none installed.
    EXPECT_EQ(installTranslation(folder, QLocale(QStringLiteral("fr_FR"))), nullptr);
    QTemporaryDir empty;
    EXPECT_EQ(installTranslation(empty.path(), QLocale(QStringLiteral("de_DE"))), nullptr);
    EXPECT_EQ(selectComport(), QLatin1String(kSelectComport));
}

}  // namespace
}  // namespace korv
