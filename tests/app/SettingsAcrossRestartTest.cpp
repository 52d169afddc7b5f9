// The on/off settings across a restart of the radio: after a reset the window
// sends or a recovery of the link, the window reads the settings back, writes
// again those the technician changed and the radio lost, and then shows on
// the Settings page, the Summary and the printed report what the radio holds;
// its note line tells what was written again or could not be. Against both
// firmware behaviours of the simulated radio: settings lost at a restart, and
// settings kept when the update flag says they changed.

#include "AppFixture.h"
#include "ChannelList.h"
#include "ConfigFileFormat.h"
#include "ConfigHome.h"
#include "DirListBox.h"
#include "FileSelectForm.h"
#include "FrequencyPage.h"
#include "NormExit.h"
#include "NoteLine.h"
#include "OptionBytes.h"
#include "ProgrammingHistory.h"
#include "RestorePage.h"
#include "SettingsFollower.h"
#include "SettingsPage.h"
#include "SummaryPage.h"
#include "SummaryReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

using namespace korv;
using namespace korv::testing;

namespace {

enum class Firmware { LosesSettings, KeepsSettings };

enum class Cause {
    EntryOnChannelInUse,   // a new TX frequency of the channel the radio uses: a reset
    PageLeftAfterChannel,  // the Alignment page left with a channel chosen: a reset
    ExitCancelled,         // "Exit" hands the radio back (a reset), then "Cancel"
    PowerCutRecovered,     // the supply cut during an entry, the link recovered
    LinkRestartedAlone,    // the link re-synchronised outside any work (as at the start)
};

enum class Outcome {
    KeptByTheRadio,  // nothing to write again
    WrittenAgain,
    NotHeld,  // the radio would not take them again
};

// The settings the technician changes: in two option bytes, one of them with
// the audio path too.
constexpr const char* kChangedFrames[] = {"Frame1(3)", "Frame10"};  // microphone, PTT level
constexpr int kLockoutBit = 6;  // of option byte B: changed in RAM before the window read it

struct RestartFixture {
    explicit RestartFixture(Firmware firmware) : program(app.context) {
        radio().setKeepSettings(firmware == Firmware::KeepsSettings);
        // A setting another program changed in RAM only, which this run never touches.
        radio().ram()[ram::kOptionB] ^= 1 << kLockoutBit;
        program.start(false);
        program.programRadio();
        main = program.mainWindow();
    }

    sim::RadioFirmware& radio() { return app.radio.firmware; }
    template <typename T>
    T* control(const QString& name) const {
        T* found = main->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    SettingsPage* settingsPage() const { return main->findChild<SettingsPage*>(); }
    SummaryPage* summaryPage() const { return main->findChild<SummaryPage*>(); }
    QString note() const { return control<NoteLine>(QStringLiteral("NoteLine"))->note(); }

    OptionByteValues radioBytes() {
        OptionByteValues bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = radio().ram()[ram::kOptionBytes[i]];
        return bytes;
    }

    // Clicks the button of the frame's pair that is not selected; its name.
    QString switchSetting(const char* frame) {
        const OptionPair& pair = kOptionPairs[optionPairOfFrame(frame)];
        auto* first = control<QRadioButton>(QLatin1String(pair.first.name));
        QRadioButton* other =
            first->isChecked() ? control<QRadioButton>(QLatin1String(pair.second.name)) : first;
        main->bringPageToFront(1);  // the strip would leave the Alignment work: a reset
        other->click();
        return other->objectName();
    }

    void enter(const char* box, const char* text) {
        main->bringPageToFront(0);
        auto* target = control<QLineEdit>(QLatin1String(box));
        target->setFocus();
        target->setText(QLatin1String(text));
        QTest::keyClick(target, Qt::Key_Return);
    }

    // The supply is cut at the radio's next command and comes back when the
    // user answers the restart question.
    void cutPowerAtNextCommand() {
        app.radio.prompts.onMessage = [this](const QString& text) {
            if (text == QLatin1String(SerialLink::kRestartQuestion)) radio().powerOn();
        };
        radio().log = [this, cut = false](const std::string& line) mutable {
            if (!line.starts_with("power") && !line.starts_with("state") &&
                !std::exchange(cut, true)) {
                radio().powerOff();
            }
        };
    }

    void restart(Cause cause) {
        const int restartsBefore = app.radio.link.restarts();
        switch (cause) {
            case Cause::EntryOnChannelInUse:
                ASSERT_EQ(radio().channelInUse(), 0);
                enter("Text31(0)", "150.0125");
                break;
            case Cause::PageLeftAfterChannel:
                main->tabStrip()->setCurrentIndex(2);  // the warning is answered OK
                clickListEntry(control<ChannelList>(QStringLiteral("Combo1")), 2);
                ASSERT_EQ(radio().channelInUse(), 2);
                main->tabStrip()->setCurrentIndex(3);
                break;
            case Cause::ExitCancelled:
                main->tabStrip()->setCurrentIndex(2);
                clickListEntry(control<ChannelList>(QStringLiteral("Combo1")), 2);
                ASSERT_EQ(radio().channelInUse(), 2);
                main->exitRequested();
                main->exitDialog()->cancelButton()->click();
                break;
            case Cause::PowerCutRecovered:
                cutPowerAtNextCommand();
                enter("Text31(1)", "151.0125");  // not the channel in use: no reset
                ASSERT_TRUE(app.radio.prompts.messages.contains(SerialLink::kRestartQuestion));
                radio().log = nullptr;
                break;
            case Cause::LinkRestartedAlone:
                radio().powerOff();
                radio().powerOn();
                app.radio.link.RestartComm();
                ASSERT_FALSE(app.radio.session.Busy());
                break;
        }
        ASSERT_EQ(radio().channelInUse(), 0);  // it restarted on its hardware channel
        ASSERT_GT(app.radio.link.restarts(), restartsBefore);
    }

    // A full restore from a file of the radio's own EEPROM as it was read:
    // its settings' homes hold their power-on values.
    void restoreTheRadiosOwnImage() {
        const sim::Eeprom& eeprom = radio().eeprom();
        const QString image = QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
        const QString folder = app.folder.path();
        {
            QFile file(QDir(folder).filePath(QStringLiteral("own.cfg")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(configFileLine(image));
        }
        main->tabStrip()->setCurrentIndex(4);
        QTimer::singleShot(0, [folder] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QLatin1String("frmFileSelect") || !window->isVisible())
                    continue;
                auto* form = static_cast<FileSelectForm*>(window);
                form->Dir1()->setPath(folder);
                form->txtCurrFile()->setText(QStringLiteral("own.cfg"));
                form->cmdOk()->click();
            }
        });
        main->findChild<RestorePage*>()->fullRestoreButton()->click();
    }

    // Events run a while, as when the program is idle.
    void letEventsRun() {
        for (int i = 0; i < 40; ++i) app.radio.clock.waitForEvents(5);
    }

    // The report's fields of the setting whose Summary label array is `array`.
    QStringList reportLineOf(const char* array) const {
        const SummaryTexts texts = summaryPage()->texts();
        const SummaryReport report = buildSummaryReport(
            texts, control<FrequencyPage>(QStringLiteral("FrequencyPage"))->channels3To8Enabled());
        const QString caption = texts.value(QLatin1String(array)).value(0);
        for (const QStringList& line : report)
            if (!line.isEmpty() && line.first() == caption) return line;
        ADD_FAILURE() << "no report line for " << array;
        return {};
    }

    // The Settings page, the Summary and the printed report show every
    // setting the radio's option bytes hold, and the session works from them.
    void expectTheWindowShowsTheRadio() {
        const OptionByteValues held = radioBytes();
        for (const OptionReading& reading : optionReadings()) {
            const OptionButtonSpec& button = selectedButton(reading, held);
            SCOPED_TRACE(button.name);
            EXPECT_TRUE(control<QRadioButton>(QLatin1String(button.name))->isChecked());
            EXPECT_EQ(summaryPage()->texts().value(QLatin1String(reading.summaryLabel)).value(1),
                      QLatin1String(button.caption));
            EXPECT_EQ(reportLineOf(reading.summaryLabel).value(1), QLatin1String(button.caption));
        }
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(app.radio.session.OptionByteCache[i], held[i]) << "option byte " << i;
    }

    // The records of the Settings page's changes, "frame: from -> to (status)".
    QStringList settingsRecords() const {
        QStringList lines;
        for (const ProgrammingRecord& record : readHistory().records) {
            if (!record.action.startsWith(QLatin1String("Settings page: "))) continue;
            const QJsonObject entry = record.entries.first().toObject();
            lines << QStringLiteral("%1: %2 -> %3 (%4)")
                         .arg(entry.value(QStringLiteral("name")).toString(),
                              entry.value(QStringLiteral("from")).toString(),
                              entry.value(QStringLiteral("to")).toString(),
                              entry.value(QStringLiteral("status")).toString());
        }
        return lines;
    }

    ConfigHome home;  // before the window: every record goes here
    AppFixture app;
    Program program;
    TabForm* main = nullptr;
};

QString captionOf(const QString& button) {
    return QLatin1String(optionButton(button.toLatin1().constData()).caption);
}

// The setting and state the window's button stands for.
SettingChoice choiceOf(const QString& button) {
    const OptionPair& pair = kOptionPairs[optionPairOfButton(button.toLatin1().constData())];
    return {pair.setting, optionButton(button.toLatin1().constData()).state};
}

QString otherCaptionOf(const QString& button) {
    const OptionPair& pair = kOptionPairs[optionPairOfButton(button.toLatin1().constData())];
    return QLatin1String(button == QLatin1String(pair.first.name) ? pair.second.caption
                                                                  : pair.first.caption);
}

}  // namespace

TEST(SettingsAcrossRestart, TheRadioHoldsTheChangedSettingsOrTheWindowShowsWhatItHolds) {
    using enum Firmware;
    using enum Cause;
    using enum Outcome;
    struct Case {
        const char* what;
        Firmware firmware;
        Cause cause;
        bool locked;  // the firmware takes no write to its option bytes after the clicks
        Outcome outcome;
    };
    const Case cases[] = {
        {"loses, entry", LosesSettings, EntryOnChannelInUse, false, WrittenAgain},
        {"loses, page left", LosesSettings, PageLeftAfterChannel, false, WrittenAgain},
        {"loses, exit cancelled", LosesSettings, ExitCancelled, false, WrittenAgain},
        {"loses, power cut", LosesSettings, PowerCutRecovered, false, WrittenAgain},
        {"loses, link restarted alone", LosesSettings, LinkRestartedAlone, false, WrittenAgain},
        {"keeps, entry", KeepsSettings, EntryOnChannelInUse, false, KeptByTheRadio},
        {"keeps, page left", KeepsSettings, PageLeftAfterChannel, false, KeptByTheRadio},
        {"keeps, exit cancelled", KeepsSettings, ExitCancelled, false, KeptByTheRadio},
        // A power cut leaves no moment to store anything.
        {"keeps, power cut", KeepsSettings, PowerCutRecovered, false, WrittenAgain},
        {"loses, locked, entry", LosesSettings, EntryOnChannelInUse, true, NotHeld},
        {"loses, locked, page left", LosesSettings, PageLeftAfterChannel, true, NotHeld},
        {"loses, locked, exit cancelled", LosesSettings, ExitCancelled, true, NotHeld},
        {"loses, locked, power cut", LosesSettings, PowerCutRecovered, true, NotHeld},
        {"keeps, locked, entry", KeepsSettings, EntryOnChannelInUse, true, KeptByTheRadio},
        {"keeps, locked, power cut", KeepsSettings, PowerCutRecovered, true, NotHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartFixture f(c.firmware);
        const int lockoutHome = sim::sampleImage(sim::SampleUnit::Vhf)[1];
        QStringList clicked;
        for (const char* frame : kChangedFrames) clicked << f.switchSetting(frame);
        const QStringList records = f.settingsRecords();
        ASSERT_EQ(records.size(), 2);
        f.radio().faults().settingsLocked = c.locked;

        f.restart(c.cause);
        f.letEventsRun();

        const OptionByteValues held = f.radioBytes();
        KeptSettings chosen;
        for (const QString& button : clicked) chosen.chosen(choiceOf(button));
        EXPECT_EQ(chosen.lost(held).empty(), c.outcome != NotHeld);
        // The setting this run never touched stays as the radio has it.
        const bool lockoutChanged = ((held[1] ^ lockoutHome) & (1 << kLockoutBit)) != 0;
        EXPECT_EQ(lockoutChanged, c.outcome == KeptByTheRadio);
        f.expectTheWindowShowsTheRadio();

        const QString settings = QStringLiteral("Microphone Mute, PTT (RTS) Input Logic Level");
        QStringList expectedRecords = records;
        switch (c.outcome) {
            case KeptByTheRadio:
                EXPECT_EQ(f.note(), QString());
                break;
            case WrittenAgain:
                EXPECT_EQ(f.note(),
                          QString::fromLatin1(SettingsFollower::kWrittenAgain).arg(settings));
                break;
            case NotHeld:
                EXPECT_EQ(f.note(), QString::fromLatin1(SettingsFollower::kNotHeld).arg(settings));
                break;
        }
        // Each setting written again is a change of the programming record,
        // from what the radio held to what was chosen.
        if (c.outcome != KeptByTheRadio) {
            for (const QString& button : clicked) {
                const OptionPair& pair =
                    kOptionPairs[optionPairOfButton(button.toLatin1().constData())];
                expectedRecords << QStringLiteral("Settings: %1: %2 -> %3 (written)")
                                       .arg(QLatin1String(pair.frameCaption),
                                            otherCaptionOf(button), captionOf(button));
            }
        }
        EXPECT_EQ(f.settingsRecords(), expectedRecords);
    }
}

// What the technician chose stays chosen through a new read of the same
// unit; another unit, or a restore that brings its own settings, starts
// afresh: the radio's settings are then simply followed.
TEST(SettingsAcrossRestart, ChoicesOutliveAReadOfTheUnitButNotAnotherUnitOrARestore) {
    enum class Between { ReadOfTheSameUnit, ReadOfAnotherUnit, Restore };
    struct Case {
        const char* what;
        Between between;
        bool writtenAgain;
    };
    const Case cases[] = {
        {"read of the same unit", Between::ReadOfTheSameUnit, true},
        {"read of another unit", Between::ReadOfAnotherUnit, false},
        {"restore", Between::Restore, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartFixture f(Firmware::LosesSettings);
        const QString mute = f.switchSetting(kChangedFrames[0]);
        switch (c.between) {
            case Between::ReadOfTheSameUnit:
                f.main->readRadio();
                break;
            case Between::ReadOfAnotherUnit: {
                const BusyScope busy(f.app.radio.session);
                f.app.radio.memory.WriteEepromBlock(39, QByteArray::fromHex("2403159999"));
            }
                f.main->readRadio();
                ASSERT_EQ(f.control<QLabel>(QStringLiteral("Label12"))->text(),
                          QStringLiteral("2403159999"));
                break;
            case Between::Restore:
                f.restoreTheRadiosOwnImage();
                break;
        }
        f.letEventsRun();
        // The radio still holds the choice, the restore's restart aside.
        const bool restored = c.between == Between::Restore;
        EXPECT_EQ(f.control<QRadioButton>(mute)->isChecked(), !restored);

        f.restart(Cause::EntryOnChannelInUse);
        f.letEventsRun();
        KeptSettings chosen;
        chosen.chosen(choiceOf(mute));
        EXPECT_EQ(chosen.lost(f.radioBytes()).empty(), c.writtenAgain);
        EXPECT_EQ(f.control<QRadioButton>(mute)->isChecked(), c.writtenAgain);
        EXPECT_EQ(f.note().isEmpty(), !c.writtenAgain) << f.note().toStdString();
        f.expectTheWindowShowsTheRadio();
    }
}

// Settings that cannot be read back after a restart leave the pages as they
// were, and the note line says so.
TEST(SettingsAcrossRestart, SettingsThatCannotBeReadBackAreTold) {
    RestartFixture f(Firmware::LosesSettings);
    const QString mute = f.switchSetting(kChangedFrames[0]);
    f.restart(Cause::EntryOnChannelInUse);
    f.radio().faults().noReplies = true;  // from the settings' read on
    f.letEventsRun();
    EXPECT_EQ(f.note(), QString::fromLatin1(SettingsFollower::kUnread));
    EXPECT_TRUE(f.control<QRadioButton>(mute)->isChecked());
    EXPECT_EQ(f.settingsRecords().size(), 1);  // nothing written on a guess
}

// The radio takes the first setting written again and then no more: the
// line names both, and the pages show the one it would not take as it holds it.
TEST(SettingsAcrossRestart, ASettingWrittenAgainAndOneNotTakenAreToldApart) {
    RestartFixture f(Firmware::LosesSettings);
    QStringList clicked;
    for (const char* frame : kChangedFrames) clicked << f.switchSetting(frame);
    f.radio().log = [&f, restarted = false](const std::string& line) mutable {
        restarted = restarted || line.starts_with("restart");
        if (restarted && line.starts_with("write RAM 0050"))
            f.radio().faults().settingsLocked = true;
    };
    f.restart(Cause::EntryOnChannelInUse);
    f.letEventsRun();
    f.radio().log = nullptr;

    EXPECT_EQ(f.note(), QString::fromLatin1(SettingsFollower::kWrittenAgainAndNotHeld)
                            .arg(QStringLiteral("Microphone Mute"),
                                 QStringLiteral("PTT (RTS) Input Logic Level")));
    EXPECT_TRUE(f.control<QRadioButton>(clicked[0])->isChecked());
    EXPECT_FALSE(f.control<QRadioButton>(clicked[1])->isChecked());
    f.expectTheWindowShowsTheRadio();
}
