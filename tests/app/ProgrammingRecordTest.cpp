// The main window's changes in the radio's programming record: a frequency
// entry, a setting switched and a slider moved step by step each leave one
// record, by the page's names, with the value before and after; a record
// that cannot be written is told once and programming goes on.

#include "AppFixture.h"
#include "ConfigFileFormat.h"
#include "ConfigHome.h"
#include "DirListBox.h"
#include "FileSelectForm.h"
#include "ProgrammingHistory.h"
#include "RestorePage.h"
#include "WindowHistory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct RecordFixture {
    ConfigHome home;  // before the window: every record goes here
    ReadWindow window;

    TabForm* main() const { return window.main; }
    template <typename T>
    T* control(const QString& name) const {
        T* found = window.main->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QString shown(const char* label) const { return control<QLabel>(QLatin1String(label))->text(); }
    void enterFrequency(const QString& box, const QString& text) {
        auto* target = control<QLineEdit>(box);
        main()->bringPageToFront(0);
        target->setFocus();
        target->setText(text);
        QTest::keyClick(target, Qt::Key_Return);
    }
    std::vector<ProgrammingRecord> records() const {
        const ProgrammingHistory history = readHistory();
        EXPECT_TRUE(history.problems.isEmpty()) << history.problems.join(' ').toStdString();
        return history.records;
    }
    // The record's one entry: "name: from -> to (status)".
    static QString entryOf(const ProgrammingRecord& record) {
        EXPECT_EQ(record.entries.size(), 1);
        const QJsonObject entry = record.entries.first().toObject();
        return QStringLiteral("%1: %2 -> %3 (%4)")
            .arg(entry.value(QStringLiteral("name")).toString(),
                 entry.value(QStringLiteral("from")).toString(),
                 entry.value(QStringLiteral("to")).toString(),
                 entry.value(QStringLiteral("status")).toString());
    }
    void expectOfThisUnit(const ProgrammingRecord& record) const {
        EXPECT_EQ(record.model, shown("Label10"));
        EXPECT_EQ(record.serial, shown("Label12"));
        EXPECT_FALSE(record.serial.isEmpty());
        EXPECT_EQ(record.version, AppContext::version());
        EXPECT_TRUE(record.backup.isEmpty());
        EXPECT_EQ(record.result, QStringLiteral("done"));
    }
};

}  // namespace

TEST(ProgrammingRecord, AFrequencyEntryLeavesOneRecordOfTheChannel) {
    RecordFixture f;
    const QString before = f.control<QLineEdit>(QStringLiteral("Text31(0)"))->text();
    ASSERT_NE(before, QStringLiteral("150.01250"));
    f.enterFrequency(QStringLiteral("Text31(0)"), QStringLiteral("150.0125"));

    const auto records = f.records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].action, QStringLiteral("Frequency page: channel 1 TX"));
    EXPECT_EQ(RecordFixture::entryOf(records[0]),
              QStringLiteral("Frequency: channel 1 TX: %1 -> 150.01250 (written)").arg(before));
    f.expectOfThisUnit(records[0]);
    // The channel's frequency digits are among the offsets the radio was given.
    const QJsonArray offsets =
        records[0].entries.first().toObject().value(QStringLiteral("eepromOffsets")).toArray();
    EXPECT_TRUE(offsets.contains(86) && offsets.contains(88));

    // An entry the page does not take writes nothing and keeps nothing.
    f.enterFrequency(QStringLiteral("Text32(0)"), QStringLiteral("999"));
    EXPECT_EQ(f.records().size(), 1U);
}

TEST(ProgrammingRecord, ASettingSwitchedLeavesOneRecordOfItsTwoWords) {
    RecordFixture f;
    auto* on = f.control<QRadioButton>(QStringLiteral("Option7"));
    auto* off = f.control<QRadioButton>(QStringLiteral("Option8"));
    QRadioButton* other = on->isChecked() ? off : on;
    const QString from = on->isChecked() ? QStringLiteral("On") : QStringLiteral("Off");
    const QString to = on->isChecked() ? QStringLiteral("Off") : QStringLiteral("On");
    f.main()->bringPageToFront(1);
    other->click();

    const auto records = f.records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].action, QStringLiteral("Settings page: Busy Channel TX Lockout"));
    EXPECT_EQ(
        RecordFixture::entryOf(records[0]),
        QStringLiteral("Settings: Busy Channel TX Lockout: %1 -> %2 (written)").arg(from, to));
    f.expectOfThisUnit(records[0]);
}

// Three steps of the arrow key write the radio three times and leave one
// record, once the value has been still for a moment; a value still moving
// when its page is left is kept then.
TEST(ProgrammingRecord, ASliderMovedStepByStepLeavesOneRecordOnceSettled) {
    RecordFixture f;
    f.main()->tabStrip()->setCurrentIndex(2);                      // the warning is answered OK
    auto* gain = f.control<QWidget>(QStringLiteral("RampBar12"));  // Audio PA Gain
    const int start = gain->property("Value").toInt();
    gain->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(gain, Qt::Key_Right);
    ASSERT_EQ(gain->property("Value").toInt(), start + 3);
    EXPECT_EQ(f.window.app.radio.firmware.eeprom()[286], start + 3);  // written step by step
    EXPECT_TRUE(f.records().empty());

    f.window.app.radio.clock.runFor(WindowHistory::kStillMs);
    auto records = f.records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].action, QStringLiteral("Alignment page: Audio PA Gain"));
    EXPECT_EQ(
        RecordFixture::entryOf(records[0]),
        QStringLiteral("Alignment: Audio PA Gain: %1 -> %2 (written)").arg(start).arg(start + 3));
    f.expectOfThisUnit(records[0]);

    QTest::keyClick(gain, Qt::Key_Left);
    EXPECT_EQ(f.records().size(), 1U);
    f.main()->tabStrip()->setCurrentIndex(0);
    records = f.records();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(RecordFixture::entryOf(records[1]),
              QStringLiteral("Alignment: Audio PA Gain: %1 -> %2 (written)")
                  .arg(start + 3)
                  .arg(start + 2));

    // A drag moves the box along and writes once, at the release: the record
    // has the value from before the drag.
    f.main()->tabStrip()->setCurrentIndex(2);
    for (const int value : {start + 5, start + 6, start + 7}) {
        gain->setProperty("Value", value);
        QMetaObject::invokeMethod(gain, "Move");
    }
    QMetaObject::invokeMethod(gain, "Change");
    f.window.app.radio.clock.runFor(WindowHistory::kStillMs);
    records = f.records();
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(RecordFixture::entryOf(records[2]),
              QStringLiteral("Alignment: Audio PA Gain: %1 -> %2 (written)")
                  .arg(start + 2)
                  .arg(start + 7));
}

// A restore from the Restore EE page: one record of the file, with the
// backup taken before it, the blocks the radio was given and the check.
TEST(ProgrammingRecord, ARestoreLeavesOneRecordWithItsBackup) {
    RecordFixture f;
    const sim::Eeprom& eeprom = f.window.app.radio.firmware.eeprom();
    QString image = QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
    image.replace(2 * 86, 6, QStringLiteral("150000"));  // channel 1 TX 150.000 MHz
    const QString folder = f.window.app.folder.path();
    {
        QFile file(QDir(folder).filePath(QStringLiteral("shop.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(configFileLine(image));
    }
    const QString serial = f.shown("Label12");
    f.main()->tabStrip()->setCurrentIndex(4);
    QTimer::singleShot(0, [folder] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("frmFileSelect") || !window->isVisible())
                continue;
            auto* form = static_cast<FileSelectForm*>(window);
            form->Dir1()->setPath(folder);
            form->txtCurrFile()->setText(QStringLiteral("shop.cfg"));
            form->cmdOk()->click();
        }
    });
    f.main()->findChild<RestorePage*>()->fullRestoreButton()->click();
    ASSERT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 86, 3)), QStringLiteral("150000"));

    const auto records = f.records();
    ASSERT_EQ(records.size(), 1U);
    const QStringList backups =
        QDir(QDir(folder).filePath(QStringLiteral("backups"))).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(records[0].backup,
              QDir(folder).filePath(QStringLiteral("backups/") + backups.front()));
    EXPECT_EQ(records[0].action, QStringLiteral("Restore EE page: shop.cfg"));
    EXPECT_EQ(
        RecordFixture::entryOf(records[0]),
        QStringLiteral("Restore EE: shop.cfg: %1 -> shop.cfg (verified)").arg(backups.front()));
    EXPECT_EQ(records[0].serial, serial);
    EXPECT_EQ(records[0].result, QStringLiteral("done"));
    const QJsonArray offsets =
        records[0].entries.first().toObject().value(QStringLiteral("eepromOffsets")).toArray();
    EXPECT_TRUE(offsets.contains(86) && offsets.contains(0));
}

// The record's folder cannot be made: the user is told once, with the
// reason, and every change still goes into the radio.
TEST(ProgrammingRecord, ARecordThatCannotBeWrittenIsToldOnceAndProgrammingGoesOn) {
    RecordFixture f;
    const QString blocked = QDir(f.home.dataPath()).filePath(QStringLiteral("KORVQPSW"));
    ASSERT_TRUE(QDir().mkpath(f.home.dataPath()));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto& prompts = f.window.app.radio.prompts;
    prompts.messages.clear();

    f.enterFrequency(QStringLiteral("Text31(0)"), QStringLiteral("150.0125"));
    f.enterFrequency(QStringLiteral("Text31(1)"), QStringLiteral("151.0125"));

    const auto& eeprom = f.window.app.radio.firmware.eeprom();
    EXPECT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 86, 3)), QStringLiteral("150012"));
    EXPECT_EQ(QString::fromStdString(sim::toHex(eeprom.data() + 89, 3)), QStringLiteral("151012"));
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.messages.join('\n').toStdString();
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("programming record")));
    EXPECT_TRUE(prompts.messages[0].contains(QDir::toNativeSeparators(blocked)))
        << prompts.messages[0].toStdString();
}
