// A restore and a save through the main window over the simulated radio: the
// Restore EE page's buttons, the file dialog, the progress bar, the re-read
// of the pages and the per-channel values recomputed from the unit's own
// band-edge alignment; the exit dialog's save.

#include "../app/AppFixture.h"
#include "ConfigFileFormat.h"
#include "DirListBox.h"
#include "FileSelectForm.h"
#include "NormExit.h"
#include "Program.h"
#include "RadioDecoding.h"
#include "RestorePage.h"
#include "RestoreRig.h"
#include "TabForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QString hexAt(const sim::Eeprom& eeprom, int offset, int count) {
    return QString::fromStdString(
        sim::toHex(eeprom.data() + offset, static_cast<std::size_t>(count)));
}

// The main window as the program builds it: its Restore EE page and its
// exit dialog are wired by the window itself, nothing is re-wired here.
struct MainWindowFixture {
    explicit MainWindowFixture(sim::SampleUnit unit = sim::SampleUnit::Vhf)
        : app(unit), program(app.context) {}

    void start() {
        program.start(false);
        program.programRadio();
        main = program.mainWindow();
        ASSERT_TRUE(main);
        page = main->findChild<RestorePage*>();
        ASSERT_TRUE(page);
    }

    // Answers the next file dialog: opens `folder` and double-clicks `name`,
    // or types `name` and presses OK.
    static void answerDialog(const QString& folder, const QString& name, bool typed) {
        QTimer::singleShot(0, [folder, name, typed] {
            FileSelectForm* form = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("frmFileSelect") && window->isVisible())
                    form = static_cast<FileSelectForm*>(window);
            }
            ASSERT_TRUE(form);
            form->Dir1()->setPath(folder);
            if (typed) {
                form->txtCurrFile()->setText(name);
                form->cmdOk()->click();
                return;
            }
            const auto items = form->File1()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            emit form->File1()->itemDoubleClicked(items.front());
        });
    }

    AppFixture app;
    Program program;
    TabForm* main = nullptr;
    RestorePage* page = nullptr;
};

}  // namespace

// Another VHF unit (its own serial number, band-edge deviation and balance
// and TX trim) gets a file with a new channel 1 frequency, aux gain and
// channel power, without power and squelch settings.
TEST(RestoreFlow, AnotherUnitTakesTheFileAndKeepsItsOwnAlignment) {
    MainWindowFixture f;
    RadioMemory& memory = f.app.radio.memory;
    f.app.radio.port.open();
    {
        const BusyScope busy(f.app.radio.session);
        for (const auto& [offset, data] : std::initializer_list<std::pair<int, const char*>>{
                 {39, "9999999999"},
                 {31, "14"},  // lower edge deviation 20
                 {33, "2C"},  // upper edge deviation 44
                 {28, "15"},  // lower edge balance -10
                 {30, "2B"},  // upper edge balance 12
                 {230, "1010101010101010"}}) {
            memory.WriteEepromBlock(offset, QByteArray::fromHex(data));
        }
    }
    f.app.radio.port.close();
    const sim::Eeprom unitBefore = f.app.radio.firmware.eeprom();
    f.start();

    QString image = imageOf(sim::SampleUnit::Vhf);
    image.replace(2 * 86, 6, QStringLiteral("150000"));              // channel 1 TX 150.000 MHz
    image.replace(2 * 270, 16, QStringLiteral("1111111111111111"));  // aux in gain 17
    // Power and squelch settings other than the unit's, none of which may go in.
    image.replace(2 * 294, 64, QStringLiteral("0F").repeated(32));
    image.replace(2 * 337, 4, QStringLiteral("0F0F"));
    const QString fileFolder = f.app.folder.filePath(QStringLiteral("files"));
    QDir().mkpath(fileFolder);
    putFile(QDir(fileFolder).filePath(QStringLiteral("shop.cfg")), configFileLine(image));

    f.main->tabStrip()->setCurrentIndex(4);
    QProgressBar* bar = f.page->progressBar();
    std::vector<int> barValues;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(f.main->isEnabled());
        barValues.push_back(value);
    });
    f.app.radio.clearWritten();
    MainWindowFixture::answerDialog(fileFolder, QStringLiteral("shop.cfg"), false);
    f.page->partialRestoreButton()->click();

    const sim::Eeprom& after = f.app.radio.firmware.eeprom();
    EXPECT_EQ(hexAt(after, 39, 5), QStringLiteral("9999999999"));
    EXPECT_EQ(hexAt(after, 28, 6), QStringLiteral("15002B14002C"));
    EXPECT_EQ(hexAt(after, 230, 8), QStringLiteral("1010101010101010"));
    EXPECT_EQ(hexAt(after, 86, 3), QStringLiteral("150000"));
    EXPECT_EQ(hexAt(after, 270, 8), QStringLiteral("1111111111111111"));
    EXPECT_EQ(hexAt(after, 294, 32), hexAt(unitBefore, 294, 32));  // power and squelch stay
    EXPECT_EQ(hexAt(after, 337, 2), hexAt(unitBefore, 337, 2));

    // The pages show the unit as it is now.
    EXPECT_EQ(f.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"))->text(),
              QStringLiteral("150.00000"));
    EXPECT_EQ(f.main->findChild<QLabel*>(QStringLiteral("Label12"))->text(),
              QStringLiteral("9999999999"));
    // Deviation and balance of every channel, on the line through the unit's
    // own band edges (138 and 160 MHz; deviation 20 and 44, balance -10 and
    // 12) at the frequencies now in the radio: channel 1 at 150.000 MHz, the
    // others as the sample unit holds them (151.625, 154.570, 155.347,
    // 148.012, 160.000, 137.237 and 161.997 MHz).
    // Deviation 33 35 38 39 31 44 19 46; balance 2 4 7 7 0 12 -11 14 (plus 31).
    EXPECT_EQ(hexAt(after, 254, 8), QStringLiteral("212326271F2C132E"));
    EXPECT_EQ(hexAt(after, 246, 8), QStringLiteral("212326261F2B142D"));
    EXPECT_EQ(f.main->findChild<QLineEdit*>(QStringLiteral("Text2(0)"))->text(),
              QStringLiteral("33"));
    EXPECT_EQ(f.main->findChild<QLineEdit*>(QStringLiteral("Text16(6)"))->text(),
              QStringLiteral("-11"));
    const RadioSession& session = f.app.radio.session;
    EXPECT_EQ(session.TxChannelKhz[0], 150000);

    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(barValues.front(), 3);
    EXPECT_EQ(barValues.back(), 100);
    for (int value : {4, 66, 95}) {
        EXPECT_NE(std::find(barValues.begin(), barValues.end(), value), barValues.end()) << value;
    }
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end()));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(f.main->pageInFront(), 4);  // the Restore EE page stays in front
    EXPECT_TRUE(f.page->isVisible());
    EXPECT_FALSE(f.page->partialRestoreButton()->isChecked());
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_FALSE(session.Busy());

    // The unit as it was is in the backups folder, and the user was told where.
    const QDir backups(f.app.folder.filePath(QStringLiteral("backups")));
    const QStringList kept = backups.entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.front().startsWith(QStringLiteral("9999999999-")));
    EXPECT_EQ(contentOf(backups.filePath(kept.front())), configFileLine(imageOf(unitBefore)));
    ASSERT_EQ(f.app.radio.prompts.messages.size(), 1);
    EXPECT_TRUE(f.app.radio.prompts.messages.front().contains(kept.front()));
    // Asked first, since the file is of another unit.
    ASSERT_EQ(f.app.radio.prompts.questions.size(), 1);
    EXPECT_TRUE(f.app.radio.prompts.questions.front().startsWith(
        QStringLiteral("The file is of unit %1; this radio is 9999999999: the restored ranges, "
                       "with their alignment values, replace this unit's.")
            .arg(decodeIdentity(imageOf(sim::SampleUnit::Vhf)).serialNumber)))
        << f.app.radio.prompts.questions.front().toStdString();
}

// The technician who answers No to another unit's file has the radio as it
// was: no block written, no restart, no backup.
TEST(RestoreFlow, AnotherUnitsFileDeclinedWritesNothing) {
    MainWindowFixture f;
    f.start();
    QString image = imageOf(sim::SampleUnit::Vhf);
    image.replace(2 * 39, 10, QStringLiteral("0123456789"));  // the serial number
    const QString fileFolder = f.app.folder.filePath(QStringLiteral("files"));
    QDir().mkpath(fileFolder);
    putFile(QDir(fileFolder).filePath(QStringLiteral("other.cfg")), configFileLine(image));
    f.main->tabStrip()->setCurrentIndex(4);
    const sim::Eeprom before = f.app.radio.firmware.eeprom();
    f.app.radio.clearWritten();
    f.app.radio.prompts.yesNoAnswers = {false};
    MainWindowFixture::answerDialog(fileFolder, QStringLiteral("other.cfg"), false);
    f.page->fullRestoreButton()->click();

    ASSERT_EQ(f.app.radio.prompts.questions.size(), 1);
    EXPECT_TRUE(f.app.radio.prompts.questions.front().contains(QStringLiteral("0123456789")));
    EXPECT_TRUE(blockWritesIn(f.app.radio.written()).empty());
    EXPECT_FALSE(f.app.radio.written().contains(QStringLiteral("*00")));
    EXPECT_EQ(f.app.radio.firmware.eeprom(), before);
    EXPECT_FALSE(QDir(f.app.folder.filePath(QStringLiteral("backups"))).exists());
    EXPECT_TRUE(f.main->isEnabled());
}

// Closing the file dialog writes nothing at all, not even the per-channel
// values (on the two-channel UHF unit those of channels 3 to 8 once went to
// 0), resets nothing and reads the radio again.
TEST(RestoreFlow, ACancelledChoiceWritesNothingButReadsTheRadioAgain) {
    struct Case {
        sim::SampleUnit unit;
        const char* channel1;  // what Text31(0) shows after the read
    };
    for (const Case& c :
         {Case{sim::SampleUnit::Vhf, "146.52000"}, Case{sim::SampleUnit::Uhf, "457.01250"}}) {
        SCOPED_TRACE(c.channel1);
        MainWindowFixture f(c.unit);
        f.start();
        f.main->tabStrip()->setCurrentIndex(4);
        const sim::Eeprom before = f.app.radio.firmware.eeprom();
        f.app.radio.clearWritten();
        f.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"))
            ->setText(QStringLiteral("stale"));
        QTimer::singleShot(0, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("frmFileSelect") && window->isVisible())
                    window->close();
            }
        });
        f.page->fullRestoreButton()->click();
        EXPECT_FALSE(f.app.radio.written().contains(QStringLiteral("*00")));
        EXPECT_TRUE(blockWritesIn(f.app.radio.written()).empty());
        EXPECT_EQ(f.app.radio.firmware.eeprom(), before);
        EXPECT_EQ(f.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"))->text(),
                  QLatin1String(c.channel1));
        EXPECT_FALSE(f.page->fullRestoreButton()->isChecked());
        EXPECT_TRUE(f.main->isEnabled());
        EXPECT_TRUE(f.app.radio.prompts.messages.isEmpty());
        EXPECT_FALSE(QDir(f.app.folder.filePath(QStringLiteral("backups"))).exists());
    }
}

// A two-channel UHF unit gets a file of its own band with new TX frequencies
// for channels 5 and 8, which its pages do not show: every channel's
// deviation and balance follow the line through the unit's band edges at the
// frequency just restored, channels 3 to 8 included.
TEST(RestoreFlow, ATwoChannelUnitGetsValuesForEveryRestoredFrequency) {
    MainWindowFixture f(sim::SampleUnit::Uhf);
    f.start();
    QString image = imageOf(sim::SampleUnit::Uhf);
    image.replace(2 * (86 + 3 * 4), 6, QStringLiteral("470000"));  // channel 5 TX 470.000 MHz
    image.replace(2 * (86 + 3 * 7), 6, QStringLiteral("452000"));  // channel 8 TX 452.000 MHz
    putFile(f.app.folder.filePath(QStringLiteral("two channels.cfg")), configFileLine(image));
    f.main->tabStrip()->setCurrentIndex(4);
    MainWindowFixture::answerDialog(f.app.folder.path(), QStringLiteral("two channels.cfg"), false);
    f.page->partialRestoreButton()->click();

    const sim::Eeprom& after = f.app.radio.firmware.eeprom();
    ASSERT_EQ(hexAt(after, 86 + 3 * 4, 3), QStringLiteral("470000"));
    ASSERT_FALSE(f.main->findChild<QWidget*>(QStringLiteral("Text31(4)"))->isEnabled());
    // On the line through the unit's band edges (451 and 471 MHz, deviation
    // 28 and 34, balance 3 and -5): channels 5 and 8 at their new frequencies
    // (the sample unit held 28 and 34, 3 and -5 there), the others as before.
    EXPECT_EQ(hexAt(after, 254, 8), QStringLiteral("1E1F1F2022221C1C"));  // 30 31 31 32 34 34 28 28
    EXPECT_EQ(hexAt(after, 246, 8),
              QStringLiteral("201E1D1D1A1A2222"));  // 1 -1 -2 -2 -5 -5 3 3, +31
}

// "Save Config" with a typed name: the file holds the fresh dump and CR LF,
// and only then does the program end.
TEST(RestoreFlow, TheExitDialogSavesUnderTheTypedName) {
    MainWindowFixture f;
    f.start();
    // A change since the read must be in the file.
    {
        const BusyScope busy(f.app.radio.session);
        f.app.radio.memory.FillEepromBlock(270, 0x11, 1);
    }
    NormExit* exit = f.main->exitDialog();
    f.main->exitRequested();
    MainWindowFixture::answerDialog(f.app.folder.path(), QStringLiteral("unit 7"), true);
    exit->saveButton()->click();
    const QString path = QDir(f.app.folder.path()).filePath(QStringLiteral("unit 7"));
    const QString image = imageOf(f.app.radio.firmware.eeprom());
    EXPECT_EQ(image.mid(2 * 270, 2), QStringLiteral("11"));
    EXPECT_EQ(contentOf(path), image.toLatin1() + "\r\n");
    EXPECT_EQ(f.app.radio.programEnd.ends, 1);
}
