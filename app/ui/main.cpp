// KORVQPSW: reads, programs, aligns, saves and restores KRV-VHF and KRV-UHF
// radios over a serial line.

#include "AppContext.h"
#include "EepromKey.h"
#include "PortPaths.h"
#include "Program.h"
#include "QtPrompts.h"
#include "QtSerialDevice.h"
#include "RealClock.h"
#include "StopSignals.h"
#include "TranslationLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVQPSW"));
    QApplication::setApplicationVersion(QStringLiteral(KORV_VERSION));
    // Before any text is made: the help, the messages and the windows.
    korv::installTranslation();

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "app", "Programming and alignment of KRV-VHF and KRV-UHF radios."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption showSerial(
        QStringLiteral("show-serial"),
        QCoreApplication::translate("app", "Show the serial traffic window."));
    parser.addOption(showSerial);
    parser.process(app);

    QString keyError;
    const auto key = korv::eepromKeyFromEnvironment(&keyError);
    if (!key) {
        std::fprintf(stderr, "korvqpsw: %s\n", qPrintable(keyError));
        QMessageBox::critical(nullptr, QApplication::applicationName(), keyError);
        return 2;
    }

    korv::RealClock clock;
    korv::RadioSession session;
    korv::CommPort port([] { return std::make_unique<korv::QtSerialDevice>(); });
    korv::QtPrompts prompts;
    korv::QtProgramEnd programEnd(port);
    korv::SerialLink link(session, port, clock, prompts, programEnd);
    // For a radio that needs the full gap between polls.
    link.setPlainSleepPolling(qEnvironmentVariable("KORVQPSW_POLL") == QLatin1String("sleep"));
    korv::RadioMemory memory(link, *key);
    // Component registrations live in $KORVQPSW_COMPONENTS, else in the
    // program's folder, else beside an installed program (made at install);
    // an unregistered library is looked for beside the program.
    const QString componentsFolder =
        qEnvironmentVariableIsSet("KORVQPSW_COMPONENTS")
            ? qEnvironmentVariable("KORVQPSW_COMPONENTS")
            : QFileInfo(
                  korv::ownOrShopEntry(korv::programFolder(), QStringLiteral("components.ini")))
                  .absolutePath();
    korv::ComponentLoader components(componentsFolder, QCoreApplication::applicationDirPath());
    korv::AppContext context{
        session, clock, port, link, memory, prompts, programEnd, components, korv::programFolder(),
        {}};

    korv::Program program(context);
    const korv::StopSignals stopSignals([&program](int signal) { program.stopRequested(signal); });
    program.start(parser.isSet(showSerial));
    const int status = QApplication::exec();
    port.close();
    return status;
}
