// A change in the main window cut off half-way, by the radio switched off or
// by the window closed at a chosen write: before the program ends the user is
// told what the radio now holds, and the note names every EEPROM offset at
// which the radio differs from before the change; the end is never a normal
// one, and the programming record keeps the change as cut off.

#include "AppFixture.h"
#include "ConfigFileFormat.h"
#include "ConfigHome.h"
#include "DirListBox.h"
#include "FileSelectForm.h"
#include "ProgrammingHistory.h"
#include "QtPrompts.h"
#include "RadioDecoding.h"
#include "RestorePage.h"
#include "SerialLink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

using namespace korv;
using namespace korv::testing;

namespace {

enum class Change { Restore, TxFrequency, TxLowPower };
enum class Cut { PowerOff, WindowClosed };

// The EEPROM offsets a note names after `label`, as "86-88, 337", up to
// the RAM addresses or the end of the sentence.
std::set<int> offsetsAfter(const QString& note, const QString& label) {
    std::set<int> offsets;
    const qsizetype at = note.indexOf(label);
    if (at < 0) return offsets;
    static const QRegularExpression stop(QStringLiteral("[.;]"));
    const qsizetype end = note.indexOf(stop, at + label.size());
    const QString runs = note.mid(at + label.size(), end - at - label.size());
    static const QRegularExpression run(QStringLiteral("(\\d+)(?:-(\\d+))?"));
    for (auto it = run.globalMatch(runs); it.hasNext();) {
        const auto match = it.next();
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        for (int offset = first; offset <= last; ++offset) offsets.insert(offset);
    }
    return offsets;
}

struct CutFixture {
    ConfigHome home;  // the programming record goes here
    ReadWindow window;
    sim::Eeprom before = window.app.radio.firmware.eeprom();
    // What the radio held and what the user had been told when the program ended.
    std::optional<sim::Eeprom> atEnd;
    QStringList toldAtEnd;

    CutFixture() {
        window.app.radio.programEnd.onEnd = [this] {
            if (atEnd) return;
            atEnd = window.app.radio.firmware.eeprom();
            toldAtEnd = window.app.radio.prompts.messages;
        };
    }
    QString folder() const { return window.app.folder.path(); }
    sim::RadioFirmware& firmware() { return window.app.radio.firmware; }

    // Cuts at the `count`th radio log line starting with `at`, counted once
    // a line starting with `armedBy` was seen (at once when empty).
    void cutAt(Cut cut, const std::string& armedBy, const std::string& at, int count) {
        firmware().log = [this, cut, armedBy, at, count, armed = armedBy.empty(),
                          seen = 0](const std::string& line) mutable {
            if (!armed) {
                armed = line.starts_with(armedBy);
                return;
            }
            if (!line.starts_with(at) || ++seen != count) return;
            if (cut == Cut::PowerOff) {
                firmware().powerOff();
            } else {
                window.main->close();
            }
        };
    }

    // A file for the radio with other TX and RX frequencies on every channel.
    QString restoreFile() {
        QString image = QString::fromStdString(sim::toHex(before.data(), before.size()));
        for (int channel = 0; channel < kChannels; ++channel) {
            image.replace(2 * (86 + 3 * channel), 6,
                          QStringLiteral("15%1").arg(channel) + QStringLiteral("000"));
            image.replace(2 * (158 + 3 * channel), 6,
                          QStringLiteral("16%1").arg(channel) + QStringLiteral("000"));
        }
        const QString path = QDir(folder()).filePath(QStringLiteral("shop.cfg"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(configFileLine(image));
        return image;
    }
    void restore() {
        window.main->tabStrip()->setCurrentIndex(4);
        QTimer::singleShot(0, [folder = folder()] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmFileSelect") || !w->isVisible()) continue;
                auto* form = static_cast<FileSelectForm*>(w);
                form->Dir1()->setPath(folder);
                form->txtCurrFile()->setText(QStringLiteral("shop.cfg"));
                form->cmdOk()->click();
            }
        });
        window.main->findChild<RestorePage*>()->fullRestoreButton()->click();
    }
    void enterTxFrequency() {
        auto* box = window.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"));
        window.main->bringPageToFront(0);
        box->setFocus();
        box->setText(QStringLiteral("151.0125"));
        QTest::keyClick(box, Qt::Key_Return);
    }
    void moveTxLowPower() {
        auto* slider = window.main->findChild<QWidget*>(QStringLiteral("RampBar5"));
        window.main->tabStrip()->setCurrentIndex(2);  // the warning is answered OK
        slider->setProperty("Value", 9);
        QMetaObject::invokeMethod(slider, "Change");
    }
};

}  // namespace

TEST(CutOff, TheNoteNamesWhatTheRadioHoldsAndTheEndIsNeverNormal) {
    struct Case {
        const char* name;
        Change change;
        Cut cut;
        const char* armedBy;  // "" counts from the start
        const char* at;
        int count;
        const char* advice;  // in the note
    };
    const Case cases[] = {
        {"restore, off at the 15th block", Change::Restore, Cut::PowerOff, "", "EEPROM write", 15,
         "restoring either file"},
        {"restore, closed at the 15th block", Change::Restore, Cut::WindowClosed, "",
         "EEPROM write", 15, "restoring either file"},
        {"restore, off at its restart", Change::Restore, Cut::PowerOff, "", "restart (*00)", 1,
         "restore the file again"},
        {"restore, off between deviation and balance", Change::Restore, Cut::PowerOff,
         "restart (*00)", "EEPROM write 00FE", 1, "restore the file again"},
        {"restore, closed between deviation and balance", Change::Restore, Cut::WindowClosed,
         "restart (*00)", "EEPROM write 00FE", 1, "restore the file again"},
        {"TX frequency, off after the divider", Change::TxFrequency, Cut::PowerOff, "",
         "EEPROM write 0086", 1, "enter channel 1's TX frequency again"},
        {"TX frequency, closed after the divider", Change::TxFrequency, Cut::WindowClosed, "",
         "EEPROM write 0086", 1, "enter channel 1's TX frequency again"},
        {"TX low power, off after its own byte", Change::TxLowPower, Cut::PowerOff, "",
         "EEPROM write 0151", 1, "set TX Low Power on the Alignment page again"},
        {"TX low power, closed after its own byte", Change::TxLowPower, Cut::WindowClosed, "",
         "EEPROM write 0151", 1, "set TX Low Power on the Alignment page again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutFixture f;
        QString file;
        f.cutAt(c.cut, c.armedBy, c.at, c.count);
        switch (c.change) {
            case Change::Restore:
                file = f.restoreFile();
                f.restore();
                break;
            case Change::TxFrequency:
                f.enterTxFrequency();
                break;
            case Change::TxLowPower:
                f.moveTxLowPower();
                break;
        }
        ASSERT_TRUE(f.atEnd) << "the program did not end: "
                             << f.window.app.radio.prompts.messages.join(" | ").toStdString();
        const FakeProgramEnd& end = f.window.app.radio.programEnd;
        QString note;
        if (c.cut == Cut::PowerOff) {
            EXPECT_GE(end.linkFailureEnds, 1);
            ASSERT_GE(f.toldAtEnd.size(), 2);
            EXPECT_EQ(f.toldAtEnd.last(), SerialLink::kProgramEnding);
            note = f.toldAtEnd.at(f.toldAtEnd.size() - 2);
        } else {
            ASSERT_EQ(end.stoppedStatuses.size(), 1U);
            EXPECT_EQ(end.stoppedStatuses.front(), QtProgramEnd::kExitChangeCut);
            ASSERT_FALSE(f.toldAtEnd.isEmpty());
            note = f.toldAtEnd.last();
        }
        EXPECT_TRUE(note.contains(QLatin1String(c.advice))) << note.toStdString();

        // Every byte the radio holds new is named; a byte named as written
        // holds what the change was to give it (the file's byte for a restore).
        const std::set<int> written =
            offsetsAfter(note, QStringLiteral("Written into the radio's memory: EEPROM offsets "));
        std::set<int> named = written;
        named.merge(offsetsAfter(note, QStringLiteral("which may or may not hold them: EEPROM "
                                                      "offsets ")));
        ASSERT_FALSE(named.empty()) << note.toStdString();
        for (int offset = 0; offset < static_cast<int>(f.before.size()); ++offset) {
            const auto i = static_cast<std::size_t>(offset);
            if ((*f.atEnd)[i] == f.before[i]) continue;
            EXPECT_TRUE(named.contains(offset)) << "offset " << offset << " not named";
        }
        if (c.change == Change::Restore) {
            const QString backups = QDir(f.folder()).filePath(QStringLiteral("backups"));
            const QStringList kept = QDir(backups).entryList(QDir::Files);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(note.contains(QDir(backups).filePath(kept.front()))) << note.toStdString();
            EXPECT_TRUE(note.contains(QDir(f.folder()).filePath(QStringLiteral("shop.cfg"))));
        }
        if (c.change == Change::TxLowPower) {
            // Its own byte is in; the eight per-channel bytes are not.
            EXPECT_EQ((*f.atEnd)[337], 9);
            EXPECT_TRUE(written.contains(337));
            for (int offset = 302; offset <= 309; ++offset) {
                EXPECT_EQ((*f.atEnd)[static_cast<std::size_t>(offset)],
                          f.before[static_cast<std::size_t>(offset)]);
            }
        }

        const auto records = readHistory().records;
        ASSERT_FALSE(records.empty());
        EXPECT_TRUE(records.back().result.startsWith(QLatin1String("cut off")))
            << records.back().result.toStdString();
    }
}
