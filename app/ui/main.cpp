// KORVQPSW: reads, programs, aligns, saves and restores KRV-VHF and KRV-UHF
// radios over a serial line.

#include "AppContext.h"
#include "EepromKey.h"
#include "ListAccessibility.h"
#include "PortPaths.h"
#include "Program.h"
#include "QtPrompts.h"
#include "QtSerialDevice.h"
#include "RealClock.h"
#include "StopSignals.h"
#include "TranslationLoader.h"
#include "UserDataMove.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <string_view>

namespace {

// Whether the command line asks only for the help or the version: those are
// answered before a QApplication is made, since that needs a display.
bool asksOnlyForText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help" || argument == "--help-all" ||
            argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

// Names the running application and installs its translation, before any
// text is made: the help, the messages and the windows.
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("KORVQPSW"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORV_VERSION));
    korv::installTranslation();
}

QCommandLineOption showSerialOption() {
    return QCommandLineOption(
        QStringLiteral("show-serial"),
        QCoreApplication::translate("app", "Show the serial traffic window."));
}

void describeOptions(QCommandLineParser& parser, const QCommandLineOption& showSerial) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "app", "Programming and alignment of KRV-VHF and KRV-UHF radios."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(showSerial);
}

// Prints the help or the version and ends the program.
[[noreturn]] void answerWithText(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    describeOptions(parser, showSerialOption());
    if (!parser.parse(QCoreApplication::arguments())) {
        // Qt's own options (-platform, -style) are unknown without a
        // QApplication; the answer needs none of them.
        if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
        parser.showHelp();
    }
    parser.process(app);
    parser.showHelp();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (asksOnlyForText(argc, argv)) answerWithText(argc, argv);
    QApplication app(argc, argv);
    nameApplication();
    // Before any window is made: a screen reader may ask about it at once.
    korv::installListAccessibility();

    QCommandLineParser parser;
    const QCommandLineOption showSerial = showSerialOption();
    describeOptions(parser, showSerial);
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
    korv::AppContext context{session,
                             clock,
                             port,
                             link,
                             memory,
                             prompts,
                             programEnd,
                             components,
                             korv::programFolder(),
                             {},
                             korv::dataFolder()};

    // Backups and records of an earlier version into the data folder, once.
    if (const QString left = korv::moveEarlierUserData(); !left.isEmpty()) prompts.message(left);

    korv::Program program(context);
    const korv::StopSignals stopSignals([&program](int signal) { program.stopRequested(signal); });
    program.start(parser.isSet(showSerial));
    const int status = QApplication::exec();
    port.close();
    return status;
}
