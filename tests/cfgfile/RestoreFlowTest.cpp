// A restore and a save through the main window over the simulated radio: the
// Restore EE page's buttons, the file dialog, the progress bar, the re-read
// of the pages and the per-channel values recomputed from the unit's own
// band-edge alignment; the exit dialog's save.

#include "../app/AppFixture.h"
#include "ChannelInterpolation.h"
#include "ConfigFileFormat.h"
#include "ConfigFileWiring.h"
#include "DirListBox.h"
#include "FileSelectForm.h"
#include "NormExit.h"
#include "Program.h"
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
        files = connectConfigFiles(
            *page,
            ConfigFileServices{
                .session = app.context.session,
                .link = app.context.link,
                .memory = app.context.memory,
                .prompts = app.context.prompts,
                .programFolder = app.context.programFolder,
                .chooseFile = {},  // the program's own dialog
                .rereadRadio = [this] { main->InitChnlInfo(); },
                .interpChnlValues = [this](int selector) { main->InterpChnlValues(selector); },
                .showSelectedPage =
                    [this] { main->bringPageToFront(main->tabStrip()->currentIndex()); },
            });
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
    std::unique_ptr<ConfigFiles> files;
};

}  // namespace

// Another VHF unit (its own serial number, band-edge deviation and TX trim)
// gets a file with a new channel 1 frequency, aux gain and channel power,
// without power and squelch settings.
TEST(RestoreFlow, AnotherUnitTakesTheFileAndKeepsItsOwnAlignment) {
    MainWindowFixture f;
    RadioMemory& memory = f.app.radio.memory;
    f.app.radio.port.open();
    for (const auto& [offset, data] : std::initializer_list<std::pair<int, const char*>>{
             {39, "9999999999"}, {31, "14"}, {33, "2C"}, {230, "1010101010101010"}}) {
        QString hex = QLatin1String(data);
        memory.WriteEepromBlock(static_cast<qint16>(offset), hex);
    }
    f.app.radio.session.EndBusy();
    f.app.radio.port.close();
    const sim::Eeprom unitBefore = f.app.radio.firmware.eeprom();
    f.start();

    QString image = imageOf(sim::SampleUnit::Vhf);
    image.replace(2 * 86, 6, QStringLiteral("150000"));              // channel 1 TX 150.000 MHz
    image.replace(2 * 270, 16, QStringLiteral("1111111111111111"));  // aux in gain 17
    image.replace(2 * 294, 2, QStringLiteral("0F"));                 // channel 1 high power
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
    EXPECT_EQ(hexAt(after, 31, 3), hexAt(unitBefore, 31, 3));
    EXPECT_EQ(hexAt(after, 230, 8), QStringLiteral("1010101010101010"));
    EXPECT_EQ(hexAt(after, 86, 3), QStringLiteral("150000"));
    EXPECT_EQ(hexAt(after, 270, 8), QStringLiteral("1111111111111111"));
    EXPECT_EQ(hexAt(after, 294, 32), hexAt(unitBefore, 294, 32));  // power and squelch stay

    // The pages show the unit as it is now.
    EXPECT_EQ(f.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"))->text(),
              QStringLiteral("150.00000"));
    EXPECT_EQ(f.main->findChild<QLabel*>(QStringLiteral("Label12"))->text(),
              QStringLiteral("9999999999"));
    // Deviation and balance of every channel, from the unit's own band edges
    // (deviation 20 and 44, balance -4 and 6) at the restored frequencies.
    const RadioSession& session = f.app.radio.session;
    for (int i = 0; i < 8; ++i) {
        const qint32 khz = session.TxChannelKhz[std::size_t(i)];
        EXPECT_EQ(after[std::size_t(254 + i)],
                  interpolatedValue(khz, session.LowerEdgeKhz, session.UpperEdgeKhz, 20, 44))
            << "deviation " << i;
        EXPECT_EQ(after[std::size_t(246 + i)],
                  interpolatedValue(khz, session.LowerEdgeKhz, session.UpperEdgeKhz, -4, 6) + 31)
            << "balance " << i;
    }
    EXPECT_EQ(session.TxChannelKhz[0], 150000);

    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(barValues.front(), 3);
    EXPECT_EQ(barValues.back(), 100);
    for (int value : {4, 66, 95}) {
        EXPECT_NE(std::find(barValues.begin(), barValues.end(), value), barValues.end()) << value;
    }
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end()));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(f.page->partialRestoreButton()->isChecked());
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_FALSE(session.Busy());
    EXPECT_FALSE(f.files->RestoreBusy());
    EXPECT_FALSE(f.files->RestoreIncludesPower);

    // The unit as it was is in the backups folder, and the user was told where.
    const QDir backups(f.app.folder.filePath(QStringLiteral("backups")));
    const QStringList kept = backups.entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.front().startsWith(QStringLiteral("9999999999-")));
    EXPECT_EQ(contentOf(backups.filePath(kept.front())), configFileLine(imageOf(unitBefore)));
    ASSERT_EQ(f.app.radio.prompts.messages.size(), 1);
    EXPECT_TRUE(f.app.radio.prompts.messages.front().contains(kept.front()));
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
    // The unit's band edges: 451 and 471 MHz, deviation 28 and 34, balance 3 and -5.
    for (int i = 0; i < 8; ++i) {
        const qint32 khz = hexAt(after, 86 + 3 * i, 3).toInt();
        EXPECT_EQ(after[std::size_t(254 + i)], interpolatedValue(khz, 451000, 471000, 28, 34))
            << "deviation of channel " << i + 1;
        EXPECT_EQ(after[std::size_t(246 + i)], interpolatedValue(khz, 451000, 471000, 3, -5) + 31)
            << "balance of channel " << i + 1;
    }
    EXPECT_EQ(after[254 + 4], 34);  // was 28 at 451.80625 MHz
}

// "Save Config" with a typed name: the file holds the fresh dump and CR LF,
// and only then does the program end.
TEST(RestoreFlow, TheExitDialogSavesUnderTheTypedName) {
    MainWindowFixture f;
    f.start();
    NormExit* exit = f.main->exitDialog();
    exit->setSaveConfigFile([&f] { f.files->SaveConfigFile(); });
    f.main->exitRequested();
    MainWindowFixture::answerDialog(f.app.folder.path(), QStringLiteral("unit 7"), true);
    exit->saveButton()->click();
    const QString path = QDir(f.app.folder.path()).filePath(QStringLiteral("unit 7"));
    EXPECT_EQ(contentOf(path), configFileLine(imageOf(f.app.radio.firmware.eeprom())));
    EXPECT_EQ(f.app.radio.programEnd.ends, 1);
}
