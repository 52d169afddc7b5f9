// korv-radio-sim: a simulated radio on a pseudo-terminal, linked as serial
// port N in the ports folder, for trying the programming software without a
// radio at hand.

#include "ImageFile.h"
#include "LineSpeed.h"
#include "ProgramFolder.h"
#include "PtyServer.h"
#include "SampleImages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

// Checks the command line, gives a simulated radio an EEPROM image kept in a file, and serves it
// on a pseudo-terminal until a stop signal comes. Signal handlers and the loop in main() share
// only these atomic flags: a handler sets flags and returns, and the loop does the work. main()
// hands the firmware its log and save callbacks before the server starts, so they are in place for
// the first traffic. Bad options and a failed start or replug end the program with status 2, an
// ordinary stop with 0.
std::atomic<bool> gStop{false};
std::atomic<bool> gTogglePower{false};
std::atomic<bool> gServeBreak{false};  // ends a serve() for a stop or a replug

// The reason is stored before gServeBreak. The loop clears gServeBreak first and reads the reason
// afterwards, so a signal landing between the two steps is still noticed: either the reason is
// seen at once or the next serve() gets a raised break flag.
void onStopSignal(int) {
    gStop = true;
    gServeBreak = true;
}
// Leaves gServeBreak alone: switching the power keeps the same pseudo-terminal, so serve() is
// given this flag and need not end.
void onPowerSignal(int) {
    gTogglePower = true;
}

// SIGUSR2 pulls the cable out; 2 s later it is back on a new pseudo-terminal.
std::atomic<bool> gReplug{false};
void onReplugSignal(int) {
    gReplug = true;
    gServeBreak = true;
}

void installSignal(int number, void (*handler)(int)) {
    // The word struct is needed because sigaction also names the function called below. The empty
    // mask lets other signals in while a handler runs, which does no harm as long as handlers only
    // store to atomics.
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the serve loop's wait wakes up
    sigaction(number, &action, nullptr);
}

// Returns the exit status so that main() can report and leave in one statement, with its local
// objects still destroyed.
int fail(const QString& text) {
    std::fprintf(stderr, "korv-radio-sim: %s\n", qPrintable(text));
    return 2;
}

// NAME or NAME=N; false for an unknown name.
bool applyFault(const QString& spec, sim::Faults& faults, bool& startOff) {
    const QString name = spec.section(QLatin1Char('='), 0, 0);
    // A missing, zero, negative or non-numeric N falls back to the fault's own default below:
    // "drop=3" gives 3, while "drop", "drop=0" and "drop=x" all give 7. Faults that take no number
    // ignore one.
    const int every =
        spec.contains(QLatin1Char('=')) ? spec.section(QLatin1Char('='), 1).toInt() : 0;
    if (name == QLatin1String("echo-once"))
        faults.echoOnce = true;
    else if (name == QLatin1String("late-echo"))
        faults.lateEcho = true;
    else if (name == QLatin1String("drop"))
        faults.dropEvery = every > 0 ? every : 7;
    else if (name == QLatin1String("short-reply"))
        faults.shortReplies = true;
    else if (name == QLatin1String("no-reply"))
        faults.noReplies = true;
    else if (name == QLatin1String("garbage"))
        faults.garbageEvery = every > 0 ? every : 5;
    else if (name == QLatin1String("power-off"))
        startOff = true;
    else if (name == QLatin1String("wrong-key"))
        faults.wrongKey = true;
    else if (name == QLatin1String("noise"))
        faults.noisyReplies = every > 0 ? every : 1;
    else if (name == QLatin1String("locked-settings"))
        faults.settingsLocked = true;
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korv-radio-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORV_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated radio on a pseudo-terminal, linked as serial port N.\n"
        "Send SIGUSR1 to switch its power off and on, SIGUSR2 to pull its cable out and plug\n"
        "it back in 2 s later on a new pseudo-terminal (the link follows)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port number (1-99)."), QStringLiteral("N"),
                                        QStringLiteral("1"));
    const QCommandLineOption imageOption(
        QStringLiteral("image"),
        QStringLiteral("EEPROM image file; the radio's writes are kept in it."),
        QStringLiteral("FILE"));
    const QCommandLineOption uhfOption(QStringLiteral("uhf"),
                                       QStringLiteral("Start from the UHF sample unit."));
    const QCommandLineOption pacedOption(
        QStringLiteral("paced"),
        QStringLiteral("Pace the echoes at %1 baud too (replies always leave at that pace).")
            .arg(korv::line::kBaud));
    const QCommandLineOption batchOption(
        QStringLiteral("batch-ms"),
        QStringLiteral("Hand the output over only every N ms, as a USB adapter does with its "
                       "latency timer (16: an FTDI adapter by default; 1: with low latency)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption channelOption(
        QStringLiteral("channel"),
        QStringLiteral("The channel the radio's channel-select inputs choose (1-8): the channel "
                       "in use at power-on and after a restart."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral(
            "Inject a fault: echo-once, late-echo, drop[=N], short-reply, no-reply, "
            "garbage[=N], power-off, wrong-key, noise[=N] (one character of each of the next N "
            "memory replies hit by noise), locked-settings (writes to the RAM option bytes not "
            "taken)."),
        QStringLiteral("NAME"));
    const QCommandLineOption keepSettingsOption(
        QStringLiteral("keep-settings"),
        QStringLiteral("Keep the on/off settings across a restart (*00) when the update flags "
                       "byte says they were changed, as a firmware that stores them would; by "
                       "default a restart puts them back to their power-on values."));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Write the traffic log to FILE."),
                                       QStringLiteral("FILE"));
    parser.addOptions({portOption, imageOption, uhfOption, pacedOption, batchOption, channelOption,
                       keepSettingsOption, faultOption, logOption});
    // Prints and exits by itself for --help, --version and unknown options, so the code below sees
    // only a command line that parsed.
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    // The default text "1" passes through the same check as a typed value.
    if (!portOk || port < 1 || port > 99) return fail(QStringLiteral("--port must be 1 to 99"));

    bool batchOk = false;
    const int batchMs = parser.value(batchOption).toInt(&batchOk);
    // The flag matters here because toInt() also gives 0 for text that is no number, and 0 is a
    // valid value.
    if (!batchOk || batchMs < 0 || batchMs > 255)
        return fail(QStringLiteral("--batch-ms must be 0 to 255"));

    bool channelOk = false;
    const int hardwareChannel = parser.value(channelOption).toInt(&channelOk);
    if (!channelOk || hardwareChannel < 1 || hardwareChannel > 8) {
        return fail(QStringLiteral("--channel must be 1 to 8"));
    }

    std::uint16_t key = sim::kDefaultWriteKey;
    // A variable that is set but empty is an error too; only an unset one leaves the default key.
    if (qEnvironmentVariableIsSet("KORVQPSW_EEPROM_KEY")) {
        const QString text = qEnvironmentVariable("KORVQPSW_EEPROM_KEY").trimmed();
        // The pattern is stricter than toUInt(), which would take a 0x prefix: "00FF" is read as
        // 255, but "0x1F" is refused although it has four characters.
        if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{4}$")).match(text).hasMatch()) {
            return fail(QStringLiteral("KORVQPSW_EEPROM_KEY must be four hex digits, not \"%1\"")
                            .arg(text));
        }
        key = static_cast<std::uint16_t>(text.toUInt(nullptr, 16));
    }

    sim::Faults faults;
    bool startOff = false;
    // Repeated options add up in one Faults object, and for the same name the last one wins:
    // "drop=3" followed by "drop" leaves 7.
    for (const QString& spec : parser.values(faultOption)) {
        if (!applyFault(spec, faults, startOff)) {
            return fail(QStringLiteral("unknown fault \"%1\"").arg(spec));
        }
    }

    const QString portsFolder = korv::ownPortsFolder();
    // Must come before the working copy is saved, since that file goes into this folder.
    QDir().mkpath(portsFolder);

    // The radio's EEPROM lives in a file: the one given, or a fresh working
    // copy of the sample so the committed sample never changes.
    std::string imagePath;
    sim::Eeprom eeprom{};
    std::string error;
    // With an image given, --uhf has no effect. Without one, the working copy is named after the
    // port (port 3 uses com3-radio.cfg) and is overwritten at each start, so only --image carries
    // the radio's writes over to the next run.
    if (parser.isSet(imageOption)) {
        imagePath = parser.value(imageOption).toStdString();
        const auto loaded = sim::loadImage(imagePath, &error);
        if (!loaded) return fail(QString::fromStdString(error));
        eeprom = *loaded;
    } else {
        imagePath =
            QDir(portsFolder).filePath(QStringLiteral("com%1-radio.cfg").arg(port)).toStdString();
        eeprom =
            sim::sampleImage(parser.isSet(uhfOption) ? sim::SampleUnit::Uhf : sim::SampleUnit::Vhf);
        if (!sim::saveImage(imagePath, eeprom, &error)) return fail(QString::fromStdString(error));
    }

    std::ofstream logFile;
    // Opened for appending, so earlier runs stay in the file, and before the server starts, so a
    // bad path ends the program before any link appears.
    if (parser.isSet(logOption)) {
        logFile.open(parser.value(logOption).toStdString(), std::ios::app);
        if (!logFile) return fail(QStringLiteral("cannot write %1").arg(parser.value(logOption)));
    }

    // The option counts channels from 1, the firmware from 0: --channel 3 passes 2.
    sim::RadioFirmware firmware(eeprom, key, faults, hardwareChannel - 1);
    firmware.setKeepSettings(parser.isSet(keepSettingsOption));
    if (startOff) firmware.powerOff();
    // The callback holds a reference to logFile, which must therefore be declared before firmware
    // and so outlive it. std::endl flushes each line, so the log can be followed while the
    // simulator runs.
    firmware.log = [&logFile](const std::string& line) {
        const std::string stamped =
            QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")).toStdString() +
            line;
        std::cout << stamped << std::endl;
        if (logFile.is_open()) logFile << stamped << std::endl;
    };
    // Saves the whole image, taken from the firmware and not from the local eeprom variable. A
    // failed save is reported and the radio keeps running.
    firmware.onEepromWritten = [&] {
        std::string saveError;
        if (!sim::saveImage(imagePath, firmware.eeprom(), &saveError)) {
            std::cerr << "korv-radio-sim: " << saveError << std::endl;
        }
    };

    sim::ServerOptions options;
    options.port = port;
    options.portsFolder = portsFolder.toStdString();
    options.paced = parser.isSet(pacedOption);
    options.batchMs = batchMs;
    // Handlers first: a stop that comes right after the link appears must
    // still remove it.
    installSignal(SIGINT, onStopSignal);
    installSignal(SIGTERM, onStopSignal);
    installSignal(SIGHUP, onStopSignal);
    installSignal(SIGUSR1, onPowerSignal);
    installSignal(SIGUSR2, onReplugSignal);
    sim::PtyServer server(firmware, options);
    if (!server.start(&error)) return fail(QString::fromStdString(error));

    std::cout << "korv-radio-sim: port " << port << " is " << server.devicePath() << " (linked as "
              << server.linkPath() << "), EEPROM in " << imagePath << "; " << firmware.state()
              << std::endl;
    while (!gStop) {
        server.serve(gServeBreak, gTogglePower);
        gServeBreak = false;
        // exchange() reads and clears the request in one step, so a SIGUSR2 arriving just after it
        // is kept for the next pass. Several that arrive before it count as one replug.
        if (gStop || !gReplug.exchange(false)) continue;
        server.unplug();
        std::cout << "korv-radio-sim: unplugged" << std::endl;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        // A stop during the wait is acted on only here, after the full 2 s, and leaves the cable
        // out.
        if (gStop) break;
        // The device path is printed again because the pseudo-terminal is a new one; the link path
        // stays as first printed.
        if (!server.plugBackIn(&error)) return fail(QString::fromStdString(error));
        std::cout << "korv-radio-sim: plugged back in as " << server.devicePath() << std::endl;
    }
    std::cout << "korv-radio-sim: stopped" << std::endl;
    return 0;
}
