// End to end: the program's real start-up and main window over a real
// pseudo-terminal, talking to the korv-radio-sim command in real time.

#include "FakePrompts.h"
#include "Hex.h"
#include "ImageFile.h"
#include "NormExit.h"
#include "Program.h"
#include "QtPrinters.h"
#include "QtSerialDevice.h"
#include "RealClock.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// korv-radio-sim on port 1 of a temporary ports folder.
class SimProcess {
public:
    // Waits up to 5 s for the process and up to 5 s more for its com1 link, which has to exist
    // before a port is opened on it. Running out of time raises nothing here, so the test checks
    // running() itself.
    explicit SimProcess(const QString& portsFolder)
        : log_(portsFolder + QStringLiteral("/sim.log")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), portsFolder);
        process_.setProcessEnvironment(env);
        process_.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
            {QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--log"), log_});
        process_.waitForStarted(5000);
        const QString link = portsFolder + QStringLiteral("/com1");
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(link) && !deadline.hasExpired()) QThread::msleep(10);
    }
    // The test declares its temporary folder before this object, so the simulator is stopped, or
    // has had 5 s to stop, before the folder is removed.
    ~SimProcess() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    // Reads the file afresh at each call; one that does not open gives an empty string, which
    // fails the checks for expected lines.
    QString log() const {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool running() const { return process_.state() == QProcess::Running; }

private:
    QString log_;
    QProcess process_;
};

}  // namespace

TEST(EndToEnd, StartUpToTheMainWindowWithTheLinkUp) {
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    // The simulator gets the folder through its own environment; this sets the same one for the
    // code running in the test process.
    qputenv("KORVQPSW_PORTS", ports.toLocal8Bit());
    SimProcess sim(ports);
    ASSERT_TRUE(sim.running());

    RealClock clock;
    RadioSession session;
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    // The program's end is asked for by a button click, and Qt does not support exceptions that
    // leave a slot, so the end is counted in ends instead.
    programEnd.throws = false;
    SerialLink link(session, port, clock, prompts, programEnd);
    RadioMemory memory(link, QStringLiteral("A55A"));
    ComponentLoader components(dir.path(), QCoreApplication::applicationDirPath());
    AppContext context{session,    clock,      port,       link, memory, prompts,
                       programEnd, components, dir.path(), {},   {}};

    // Declared after the objects it works with, so it is destroyed before them.
    Program program(context);
    program.start(false);  // no config.txt: port 1
    // click() does nothing on a disabled button, so this stops the test at the cause and not at a
    // missing main window.
    ASSERT_TRUE(program.welcome().programRadioButton()->isEnabled());
    program.welcome().programRadioButton()->click();

    // No event loop is run here: the window must exist by the time click() returns.
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(session.CommFailed);
    EXPECT_TRUE(prompts.messages.isEmpty())
        << prompts.messages.join(QLatin1Char('|')).toStdString();

    // The image the session holds after start-up must match the radio's file in the ports folder
    // byte for byte; as hex text, a mismatch can be read in the failure message.
    std::string error;
    const auto image =
        sim::loadImage((ports + QStringLiteral("/com1-radio.cfg")).toStdString(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(hexText(session.EepromImage.bytes()).toStdString(),
              sim::toHex(image->data(), image->size()));

    // Read once while the simulator still runs, so the three checks look at the same text.
    const QString log = sim.log();
    EXPECT_TRUE(log.contains(QStringLiteral("???? echoed"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("re-synchronised (*06)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("EEPROM dump"))) << log.toStdString();

    program.mainWindow()->exitRequested();
    program.mainWindow()->exitDialog()->exitButton()->click();
    EXPECT_EQ(programEnd.ends, 1);
    qunsetenv("KORVQPSW_PORTS");
}
