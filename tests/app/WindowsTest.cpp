// The start-up window, the port dialog and the main window's load and exit
// against the simulated radio.

#include "AppFixture.h"
#include "ConfigForm.h"
#include "Hex.h"
#include "NormExit.h"
#include "Program.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace korv;
using namespace korv::testing;

TEST(WelcomeForm, PortTestDecidesWhetherProgramRadioIsEnabled) {
    struct Case {
        const char* config;
        bool enabled;
        int port;
        const char* notice;  // what the notice line says
    };
    // The port is the number expected on the port object afterwards. For "COM3" the value is no
    // number, so port 1 stands, and the notice quotes just the first two characters of the value.
    const Case cases[] = {
        {"ComPort = 3\r\n", true, 3,
         "Connect the programming cable between the PC and the radio first."},
        {"ComPort = 4\r\n", false, 4,  // in use by another program
         "Port 4 cannot be opened: in use Choose a port under Programmer Configuration."},
        {"ComPort = 5\r\n", false, 5,  // no such port
         "Port 5 cannot be opened: no such port Choose a port under Programmer Configuration."},
        {"ComPort = COM3\r\n", false, 1,
         "config.txt names no port number (\"CO\"). Choose a port under Programmer "
         "Configuration."},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the port number and config.txt of one from deciding
        // the next.
        AppFixture app;
        app.radio.device->busyPorts = {4};
        app.radio.device->missingPorts = {5};
        app.writeConfig(c.config);
        WelcomeForm welcome(app.context);
        welcome.Load();
        EXPECT_EQ(welcome.programRadioButton()->isEnabled(), c.enabled) << c.config;
        EXPECT_EQ(welcome.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                  QLatin1String(c.notice));
        EXPECT_EQ(app.radio.port.portNumber(), c.port) << c.config;
        // The test of the port has to close what it opened, also on success; the main window opens
        // the port itself later.
        EXPECT_FALSE(app.radio.port.isOpen()) << c.config;
        EXPECT_EQ(welcome.windowTitle(), QStringLiteral("VELKOR KORV-QPSW 2.68.0"));
        EXPECT_EQ(welcome.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                  QStringLiteral("Version:  2.68.0"));
    }
}

TEST(ConfigForm, StoresAChosenPortAndEnablesProgramRadio) {
    AppFixture app;
    // Leaves ports 1 and 3, so the list has three rows: "Select Comport", 1 and 3.
    app.radio.device->missingPorts = {2, 4, 5, 6, 7, 8, 9};
    app.radio.port.setPortNumber(3);
    Program program(app.context);
    // Starts with the button blocked, so that finding it enabled at the end is the work of
    // accept().
    program.welcome().blockProgramRadio(QStringLiteral("Port 3 cannot be opened."));
    // The dialog is taken from Program rather than built alone, because this test follows its
    // effect on the welcome window.
    ConfigForm& dialog = program.config();
    dialog.Load();
    QComboBox* list = dialog.portList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Select Comport"));
    EXPECT_EQ(list->currentText(), QStringLiteral("3"));
    // The probe opened each port and closed it again, writing nothing.
    EXPECT_TRUE(app.radio.written().isEmpty()) << app.radio.written().toStdString();
    EXPECT_FALSE(app.radio.port.isOpen());

    // Row 0 is the "Select Comport" entry, so row 1 is port 1.
    list->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(app.readConfig(), QByteArray("ComPort = 1\r\n"));
    EXPECT_EQ(app.radio.port.portNumber(), 1);
    EXPECT_TRUE(program.welcome().programRadioButton()->isEnabled());
    EXPECT_EQ(program.welcome().findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Connect the programming cable between the PC and the radio first."));
}

// A port another program holds is listed so the user sees it, but neither
// the keys nor the list's popup can pick it.
TEST(ConfigForm, APortHeldElsewhereIsShownButCannotBePicked) {
    // Of the nine ports, 1 and 3 are free and 4 is busy, which gives four rows with port 4 in the
    // last, row 3.
    AppFixture app;
    app.radio.device->missingPorts = {2, 5, 6, 7, 8, 9};
    app.radio.device->busyPorts = {4};
    app.radio.port.setPortNumber(3);
    ConfigForm dialog(app.context);
    dialog.Load();
    QComboBox* list = dialog.portList();
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Select Comport"), QStringLiteral("1"),
                           QStringLiteral("3"), QStringLiteral("4: in use by another program")}));
    EXPECT_EQ(list->currentText(), QStringLiteral("3"));
    list->setFocus();
    // Port 3 is in row 2 and the only row below it is disabled, so the key has nowhere to go and
    // the choice stays.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("3"));
    // The popup takes its selectable rows from the item flags of the model, so these are checked
    // directly: row 3 is the held port, row 2 the free one.
    const auto* model = qobject_cast<const QStandardItemModel*>(list->model());
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->item(3)->isEnabled());
    EXPECT_TRUE(model->item(2)->isEnabled());
}

TEST(ConfigForm, SelectComportOnOkSaysItIsNoPortAndStoresNothing) {
    AppFixture app;
    app.writeConfig("ComPort = 2\r\n");
    // With no port present only the "Select Comport" entry is left, so accept() has no real port
    // to take, although port 2 is both stored and current.
    app.radio.device->missingPorts = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    app.radio.port.setPortNumber(2);
    ConfigForm dialog(app.context);
    dialog.Load();
    ASSERT_EQ(dialog.portList()->count(), 1);
    dialog.accept();
    EXPECT_EQ(app.radio.prompts.messages,
              QStringList{QStringLiteral("\"Select Comport\" is not a valid comport.")});
    EXPECT_EQ(app.radio.prompts.titles, QStringList{QStringLiteral("Invalid Cmport")});
    EXPECT_EQ(app.radio.prompts.beeps, 1);
    // The file still holds what was written at the start: the refused choice neither replaced nor
    // emptied it.
    EXPECT_EQ(app.readConfig(), QByteArray("ComPort = 2\r\n"));
}

// A folder where config.txt cannot be written (the program's folder and the
// user's configuration folder both read-only): the message names the folder,
// and the chosen port holds for this run with "Program Radio" enabled. The
// cases work as root too, where a folder's mode bits do not stop a write.
TEST(ConfigForm, AFailedWriteNamesTheFolderAndTheChoiceHoldsForThisRun) {
    // Gone is a folder that is never created. UnderARegularFile has a plain file as its parent, so
    // no folder can exist there. ReadOnly exists but lets nobody write.
    enum class Folder { Gone, UnderARegularFile, ReadOnly };
    for (const Folder kind : {Folder::Gone, Folder::UnderARegularFile, Folder::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AppFixture app;
        QString folder = app.folder.filePath(QStringLiteral("gone"));
        if (kind == Folder::UnderARegularFile) {
            QFile file(app.folder.filePath(QStringLiteral("file")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            folder = file.fileName() + QStringLiteral("/KORVQPSW");
        } else if (kind == Folder::ReadOnly) {
            // Skips this kind only; the loop has already run the other two, which do not depend on
            // mode bits.
            if (geteuid() == 0) continue;  // root writes into a 0555 folder
            folder = app.folder.filePath(QStringLiteral("readonly"));
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                          QFile::ReadGroup | QFile::ExeGroup |
                                                          QFile::ReadOther | QFile::ExeOther));
        }
        // Set before Program is built from the context, so the windows never see the fixture's own
        // writable folder.
        app.context.programFolder = folder;
        app.radio.port.setPortNumber(2);
        Program program(app.context);
        program.welcome().blockProgramRadio(QStringLiteral("Port 2 cannot be opened."));
        ConfigForm& dialog = program.config();
        // No Load() is called here, so showing the dialog has to fill the list before findText()
        // searches it. It also gives the later check that the dialog is hidden something to prove.
        dialog.show();
        // Finds port 4 by its text, since its row depends on which ports the probe lists.
        dialog.portList()->setCurrentIndex(dialog.portList()->findText(QStringLiteral("4")));
        dialog.accept();
        ASSERT_EQ(app.radio.prompts.messages.size(), 1);
        const QString message = app.radio.prompts.messages.first();
        // Only the start and the end of the message are compared. The reason between them differs
        // with the kind of folder.
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("The port choice could not be saved in config.txt in the folder %1: ")
                .arg(folder)))
            << message.toStdString();
        EXPECT_TRUE(
            message.endsWith(QStringLiteral("Port 4 is used for this run of the program only.")))
            << message.toStdString();
        EXPECT_EQ(app.radio.port.portNumber(), 4);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(program.welcome().programRadioButton()->isEnabled());
        EXPECT_TRUE(
            program.welcome()
                .findChild<QLabel*>(QStringLiteral("Label2"))
                ->text()
                .startsWith(
                    QStringLiteral(
                        "Port 4 holds for this run only: config.txt cannot be written in %1.")
                        .arg(folder)));
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("config.txt"))));
        // Gives the owner write permission back, so the temporary folder can be cleaned up.
        if (kind == Folder::ReadOnly)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(ConfigForm, SelectsTheCurrentPortOrSelectComport) {
    // Port 3 is present and port 5 is missing. For 5 the list falls back to "Select Comport", yet
    // the port number stays 5: loading the dialog must not change the setting.
    for (const int current : {3, 5}) {
        AppFixture app;
        app.radio.device->missingPorts = {2, 4, 5, 6, 7, 8, 9};
        app.radio.port.setPortNumber(current);
        ConfigForm dialog(app.context);
        dialog.Load();
        EXPECT_EQ(dialog.portList()->currentText(),
                  current == 3 ? QStringLiteral("3") : QStringLiteral("Select Comport"));
        EXPECT_EQ(app.radio.port.portNumber(), current);
    }
}

TEST(ConfigForm, PickingSelectComportGoesBackToTheCurrentPort) {
    AppFixture app;
    app.radio.device->missingPorts = {2, 4, 5, 6, 7, 8, 9};
    app.radio.port.setPortNumber(3);
    ConfigForm dialog(app.context);
    dialog.Load();
    dialog.portList()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to imitate the pick.
    emit dialog.portList()->activated(0);
    EXPECT_EQ(dialog.portList()->currentText(), QStringLiteral("3"));
}

TEST(ConfigForm, ClosingWithTheCloseBoxStoresNothing) {
    AppFixture app;
    app.radio.port.setPortNumber(2);
    ConfigForm dialog(app.context);
    dialog.Load();
    // Moves the list to another port first, so that there is a choice for reject() to drop.
    dialog.portList()->setCurrentIndex(1);
    dialog.reject();
    EXPECT_EQ(app.radio.port.portNumber(), 2);
    // No config.txt was written in this test, so an empty result means that closing created none.
    EXPECT_TRUE(app.readConfig().isEmpty());
}

TEST(TabForm, LoadOpensThePortResynchronisesAndDumps) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    program.programRadio();
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_TRUE(app.radio.port.isOpen());
    EXPECT_FALSE(app.radio.session.CommFailed);
    EXPECT_FALSE(app.radio.session.Busy());
    // Only the start of the traffic is compared: the four question marks that resynchronise the
    // link, then the first commands. The dump that follows is judged by its result below.
    EXPECT_TRUE(app.radio.written().startsWith(QStringLiteral("????*06*02006620\r")));
    // Compares every byte of the image with the simulated EEPROM, as hex text so that a mismatch
    // can be read in the failure output.
    EXPECT_EQ(hexText(app.radio.session.EepromImage.bytes()).toStdString(),
              sim::toHex(app.radio.firmware.eeprom().data(), app.radio.firmware.eeprom().size()));
    EXPECT_EQ(program.mainWindow()->windowTitle(), QStringLiteral("VELKOR KORV-QPSW 2.68.0"));
}

TEST(TabForm, APortThatCannotOpenAtLoadSendsTheUserBack) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    app.radio.device->busyPorts = {1};  // taken after the start-up test
    program.programRadio();
    // The window must not remain after a failed load. The welcome window takes over again, with
    // its button disabled and the reason in the notice line, and nothing has been sent to the
    // radio.
    EXPECT_EQ(program.mainWindow(), nullptr);
    ASSERT_EQ(app.radio.prompts.messages.size(), 1);
    EXPECT_TRUE(app.radio.prompts.messages.first().startsWith(QStringLiteral("Serial port 1")));
    EXPECT_FALSE(program.welcome().programRadioButton()->isEnabled());
    EXPECT_TRUE(program.welcome()
                    .findChild<QLabel*>(QStringLiteral("Label2"))
                    ->text()
                    .startsWith(QStringLiteral("Port 1 cannot be opened: in use")));
    EXPECT_TRUE(app.radio.written().isEmpty());
}

TEST(TabForm, AFailedLoadThenASuccessfulRetry) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    app.radio.device->busyPorts = {1};
    program.programRadio();
    ASSERT_EQ(program.mainWindow(), nullptr);
    app.radio.device->busyPorts = {};
    // The failed load disabled the button, so it is enabled by hand in place of a new port choice.
    program.welcome().programRadioButton()->setEnabled(true);
    program.programRadio();  // the first window is gone; its lock listener too
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_FALSE(app.radio.session.CommFailed);
    // A lock left over from the failed first attempt would show here as a disabled window.
    EXPECT_TRUE(program.mainWindow()->isEnabled());
}

TEST(TabForm, ReadRadioWakesTheRadioAndReadsItAgain) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    program.programRadio();
    // The traffic is compared as a whole further down, so what the load sent has to be dropped
    // first.
    app.radio.clearWritten();
    app.radio.firmware.powerOff();
    app.radio.firmware.powerOn();  // the radio restarted; a new read must still work
    program.mainWindow()->readRadio();
    // Twelve question marks are sent here against four at load, because the restarted radio must
    // be brought back into step. The exact comparison also shows that no *06 is sent, unlike at
    // load.
    EXPECT_EQ(app.radio.written(), QStringLiteral("????????????*02006620\r*030050*030052*030061"));
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_FALSE(program.welcome().isVisible());
    EXPECT_FALSE(app.radio.session.CommFailed);
}

TEST(TabForm, ExitHandsTheChannelBackAndCancelReturnsToWork) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    program.programRadio();
    TabForm& main = *program.mainWindow();
    // Gives the byte at 0x99 a known start. 0x26 has bits 1, 2 and 5 set; clearing bit 1 alone
    // gives the 24 expected in the first write below.
    app.radio.firmware.ram()[0x99] = 0x26;
    app.radio.clearWritten();
    main.exitRequested();
    // The live test's end bit, the hardware channel entry (a reset), then bit 5.
    const QString sent = app.radio.written();
    EXPECT_TRUE(sent.startsWith(QStringLiteral("*030099*02009924\r*00????*06")))
        << sent.toStdString();
    // Clearing bit 5 of 0x24 would leave 0x04, so the 00 shows that the byte is read again after
    // the reset and not remembered from before it.
    EXPECT_TRUE(sent.endsWith(QStringLiteral("*030099*02009900\r"))) << sent.toStdString();
    EXPECT_TRUE(main.exitDialog()->isVisible());
    EXPECT_FALSE(main.isEnabled());

    // Cancel has to undo both effects of the request, the visible dialog and the disabled main
    // window, without ending the program.
    main.exitDialog()->cancelButton()->click();
    EXPECT_FALSE(main.exitDialog()->isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(app.radio.session.Busy());  // held until the next scope releases it
    EXPECT_EQ(app.radio.programEnd.ends, 0);

    // Escape is "Cancel" too: the user is never left with locked windows.
    main.exitRequested();
    EXPECT_FALSE(main.isEnabled());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers the key straight to the dialog and returns once it has been handled, so
    // the test needs neither keyboard focus nor an event loop.
    QApplication::sendEvent(main.exitDialog(), &escape);
    EXPECT_FALSE(main.exitDialog()->isVisible());
    EXPECT_TRUE(main.isEnabled());

    main.exitRequested();
    main.exitDialog()->exitButton()->click();
    // The count was still 0 after the first cancel, so exactly one end shows that the Escape did
    // not end the program either.
    EXPECT_EQ(app.radio.programEnd.ends, 1);
}
