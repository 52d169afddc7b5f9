// What the start-up window and the port dialog tell the user before any
// radio work: a port another program reads from, and a slider library that
// cannot be loaded.

#include "AppFixture.h"
#include "ConfigForm.h"
#include "PortReader.h"
#include "Program.h"
#include "PtyRadio.h"
#include "WelcomeForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace korv;
using namespace korv::testing;

namespace {

// Port 4 as a real pseudo-terminal in a ports folder of its own, served by
// this test (the radio's side, which never counts as a holder), and with
// `cat` reading it when `read` is set.
struct HeldPort4 {
    explicit HeldPort4(bool read)
        : radio(4),
          scope(radio.portsFolder()),
          device(QFileInfo(radio.portsFolder() + QStringLiteral("/com4")).canonicalFilePath()) {
        if (read) reader = std::make_unique<PortReader>(device);
    }
    // The device is there, and the reader, when asked for, holds it.
    bool ready() const { return !device.isEmpty() && (!reader || reader->holding()); }
    // "cat (process N)" as the holders' list names the reader.
    QString readerName() const {
        return QStringLiteral("cat (process %1)").arg(reader->processId());
    }

    PtyRadio radio;
    PortsFolderScope scope;
    QString device;
    std::unique_ptr<PortReader> reader;
};

QString noticeOf(const WelcomeForm& welcome) {
    return welcome.findChild<QLabel*>(QStringLiteral("Label2"))->text();
}

}  // namespace

// The port opens for a second reader too, so the port test alone would pass
// it: the start-up window names the reader, as the command line does.
TEST(StartupNotices, TheStartUpWindowNamesAProgramReadingThePort) {
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read by cat" : "free");
        HeldPort4 port(read);
        ASSERT_TRUE(port.ready());
        AppFixture app;
        app.writeConfig("ComPort = 4\r\n");
        WelcomeForm welcome(app.context);
        welcome.Load();
        EXPECT_EQ(welcome.programRadioButton()->isEnabled(), !read);
        const QString notice = noticeOf(welcome);
        if (read) {
            EXPECT_TRUE(notice.startsWith(
                QStringLiteral("Port 4 (%1) is held by another program reading from it")
                    .arg(port.device)))
                << notice.toStdString();
            EXPECT_TRUE(notice.contains(port.readerName())) << notice.toStdString();
            EXPECT_TRUE(notice.contains(QStringLiteral("Choose a port under Programmer")));
        } else {
            EXPECT_EQ(notice,
                      QStringLiteral(
                          "Connect the programming cable between the PC and the radio first."));
        }
    }
}

// In the port dialog a port another program reads from is listed as in use,
// cannot be picked, and the dialog says who holds it.
TEST(StartupNotices, ThePortDialogNamesAProgramReadingAPort) {
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read by cat" : "free");
        HeldPort4 port(read);
        ASSERT_TRUE(port.ready());
        AppFixture app;
        app.radio.device->missingPorts = {2, 5, 6, 7, 8, 9};
        app.radio.port.setPortNumber(1);
        ConfigForm dialog(app.context);
        dialog.Load();
        QComboBox* list = dialog.portList();
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->itemText(3),
                  read ? QStringLiteral("4: held by ") + port.readerName() : QStringLiteral("4"));
        const auto* model = qobject_cast<const QStandardItemModel*>(list->model());
        ASSERT_TRUE(model);
        EXPECT_EQ(model->item(3)->isEnabled(), !read);
        QLabel* note = dialog.heldPortsNote();
        EXPECT_EQ(note->isVisibleTo(&dialog), read);
        if (read) {
            EXPECT_TRUE(
                note->text().startsWith(QStringLiteral("Port 4 (%1) is held").arg(port.device)))
                << note->text().toStdString();
            EXPECT_TRUE(note->text().contains(port.readerName())) << note->text().toStdString();
        } else {
            EXPECT_TRUE(note->text().isEmpty()) << note->text().toStdString();
        }
    }
}

// Without a slider library the start-up window says what is missing, where it
// was looked for and what still works; "Program Radio" stays enabled.
TEST(StartupNotices, TheStartUpWindowSaysWhenTheSliderLibraryCannotBeLoaded) {
    enum class Library { BesideTheTests, Missing, NotALibrary };
    for (const Library library :
         {Library::BesideTheTests, Library::Missing, Library::NotALibrary}) {
        SCOPED_TRACE(static_cast<int>(library));
        QTemporaryDir empty;
        const QString libraryPath = QDir(empty.path()).filePath(QStringLiteral("libRampSlide.so"));
        if (library == Library::NotALibrary) {
            QFile junk(libraryPath);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("not a shared library");
        }
        AppFixture app(sim::SampleUnit::Vhf, library == Library::BesideTheTests
                                                 ? QCoreApplication::applicationDirPath()
                                                 : empty.path());
        WelcomeForm welcome(app.context);
        welcome.Load();
        EXPECT_TRUE(welcome.programRadioButton()->isEnabled());
        auto* notice = welcome.findChild<QLabel*>(QStringLiteral("SliderLibraryNotice"));
        ASSERT_NE(notice, nullptr);
        const bool missing = library != Library::BesideTheTests;
        EXPECT_EQ(notice->isVisibleTo(&welcome), missing);
        if (!missing) continue;
        const QString text = notice->text();
        EXPECT_TRUE(text.contains(QStringLiteral("slider library libRampSlide.so")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(app.folder.filePath(QStringLiteral("components.ini"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(libraryPath)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("read, programmed, saved and restored")));
        EXPECT_TRUE(text.contains(QStringLiteral("Alignment page")));
        EXPECT_FALSE(notice->toolTip().isEmpty());  // the loader's own reason
    }
}
