// Times the echo-checked exchange and the EEPROM dump against the simulated
// radio paced at the line speed on a real pseudo-terminal, beside the least time
// the line allows, the link's CPU use while idle with the port open, and the
// cost of a character when the echoes arrive in a USB adapter's batches.
//
// Each character sent costs three on the line (it and its two echoes) at the
// line's characters a second, and the exchange then sleeps its Wait.

#include "BenchSupport.h"
#include "QtSerialDevice.h"
#include "RadioMemory.h"
#include "RealClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <optional>

using namespace korv;
using namespace korv::bench;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The cost of one character of the echo-checked exchange when the radio's
// output reaches the program in batches of `batchMs`, as through a USB
// adapter's latency timer; on port `port`.
double msPerCharacter(int port, int batchMs) {
    ServedRadio served(port, true, batchMs);
    if (!served.started()) std::exit(1);
    RealClock clock;
    RadioSession session;
    CommPort commPort([] { return std::make_unique<QtSerialDevice>(); });
    commPort.setPortNumber(port);
    BenchPrompts prompts;
    BenchEnd end;
    SerialLink link(session, commPort, clock, prompts, end);
    if (commPort.open() != 0) {
        std::fprintf(stderr, "cannot open the simulated port: %s\n",
                     qPrintable(commPort.lastErrorText()));
        std::exit(1);
    }
    link.RestartComm();
    const BusyScope busy(session);
    constexpr int kCharacters = 32;
    constexpr int kWait = 5;
    constexpr int kRepeats = 3;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRepeats; ++i)
        link.SendMessageChk(QString(kCharacters, QLatin1Char('?')), kWait, 0);
    const double perCharacter = (double(timer.elapsed()) / kRepeats - kWait) / kCharacters;
    if (session.CommFailed || prompts.messages != 0) {
        std::fprintf(stderr, "the batched exchange failed; figures are void\n");
        std::exit(1);
    }
    return perCharacter;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    qputenv("KORVQPSW_PORTS", ports.toLocal8Bit());

    ServedRadio served(1, true);
    if (!served.started()) return 1;

    RealClock clock;
    RadioSession session;
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    BenchPrompts prompts;
    BenchEnd end;
    SerialLink link(session, port, clock, prompts, end);
    RadioMemory memory(link, QStringLiteral("A55A"));
    if (port.open() != 0) {
        std::fprintf(stderr, "cannot open the simulated port: %s\n",
                     qPrintable(port.lastErrorText()));
        return 1;
    }
    link.RestartComm();

    std::printf("Radio line paced at %d baud (%d characters a second each way)\n\n", line::kBaud,
                line::kCharactersPerSecond);
    // Held for the timed exchanges, as a window's work holds it; free while idle.
    std::optional<BusyScope> busy(std::in_place, session);
    for (const bool plain : {false, true}) {
        link.setPlainSleepPolling(plain);
        std::printf("%s\n", plain ? "Plain 6 ms sleeps between polls:"
                                  : "Polls that wake when input arrives:");
        for (const int n : {4, 16, 64}) {
            constexpr int kWait = 5;
            constexpr int kRepeats = 5;
            const QString message(n, QLatin1Char('?'));
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kRepeats; ++i) link.SendMessageChk(message, kWait, 0);
            const QByteArray what =
                QStringLiteral("exchange of %1 characters, Wait %2").arg(n).arg(kWait).toLatin1();
            printRow(what.constData(), double(timer.elapsed()) / kRepeats, lineMinimumMs(n, kWait));
        }
        QElapsedTimer timer;
        timer.start();
        memory.ReadEepromImage();
        const QByteArray dump = QStringLiteral("EEPROM dump (10 characters, Wait %1)")
                                    .arg(line::kDumpWaitMs)
                                    .toLatin1();
        printRow(dump.constData(), double(timer.elapsed()), lineMinimumMs(10, line::kDumpWaitMs));
        if (!session.EepromImage.isComplete() || session.CommFailed) {
            std::fprintf(stderr, "the dump failed\n");
            return 1;
        }
        std::printf("\n");
    }
    busy.reset();

    // Idle with the port open: the event loop runs, the serial window's timer
    // is set to its 1 ms character delay, nothing is sent.
    constexpr int kIdleMs = 5000;
    const double before = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < kIdleMs) clock.waitForEvents(100);
    const double used = cpuSeconds() - before;
    std::printf("Idle with the port open for %d s: %.3f s CPU = %.2f%% of a core\n", kIdleMs / 1000,
                used, 100.0 * used / (kIdleMs / 1000.0));

    port.close();

    // A USB adapter holds what it receives for its latency timer: 16 ms by
    // default on an FTDI adapter, 1 ms once the driver is asked for low latency.
    std::printf("\nEchoes handed over in batches, as by a USB adapter's latency timer:\n");
    const double perCharacterLine = lineMinimumMs(1, 0);
    for (const auto& [port, batchMs] : {std::pair{2, 16}, std::pair{3, 1}}) {
        const QByteArray what =
            QStringLiteral("one character, %1 ms batches").arg(batchMs).toLatin1();
        printRow(what.constData(), msPerCharacter(port, batchMs), perCharacterLine);
    }
    return prompts.messages == 0 ? 0 : 1;
}
