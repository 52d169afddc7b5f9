// Times the echo-checked exchange and the EEPROM dump against the simulated
// radio paced at 9600 baud on a real pseudo-terminal, beside the least time
// the line allows, and the link's CPU use while idle with the port open.
//
// Each character sent costs three on the line (it and its two echoes) at 960
// characters a second, and the exchange then sleeps its Wait.

#include "PtyServer.h"
#include "QtSerialDevice.h"
#include "RadioMemory.h"
#include "RealClock.h"
#include "SampleImages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>

using namespace korv;

namespace {

class BenchPrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString&) override {
        std::fprintf(stderr, "radio link: %s\n", qPrintable(text));
        ++messages;
    }
    bool okCancel(const QString&, const QString&) override { return true; }
    void beep() override {}
    int messages = 0;
};

class BenchEnd final : public ProgramEnd {
public:
    void endProgram() override {
        std::fprintf(stderr, "the link failed; figures are void\n");
        std::exit(1);
    }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double lineMinimumMs(int characters, int waitMs) {
    return characters * 3 * 1000.0 / 960.0 + waitMs;
}

struct Row {
    const char* what;
    double measuredMs;
    double minimumMs;
};

void print(const Row& row) {
    std::printf("%-40s %9.1f ms   minimum %9.1f ms   %+6.1f%%\n", row.what, row.measuredMs,
                row.minimumMs, 100.0 * (row.measuredMs - row.minimumMs) / row.minimumMs);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    qputenv("KORVQPSW_PORTS", ports.toLocal8Bit());

    sim::RadioFirmware firmware(sim::sampleImage(sim::SampleUnit::Vhf), sim::kDefaultWriteKey);
    sim::ServerOptions options;
    options.port = 1;
    options.portsFolder = ports.toStdString();
    options.paced = true;
    sim::PtyServer server(firmware, options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> stop{false};
    std::atomic<bool> power{false};
    std::thread serving([&] { server.serve(stop, power); });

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

    std::printf("Radio line paced at 9600 baud (960 characters a second each way)\n\n");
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
            print({what.constData(), timer.elapsed() / double(kRepeats), lineMinimumMs(n, kWait)});
        }
        QElapsedTimer timer;
        timer.start();
        memory.ReadEepromImage();
        print({"EEPROM dump (10 characters, Wait 1800)", double(timer.elapsed()),
               lineMinimumMs(10, 1800)});
        if (session.EepromImage.size() != 1024 || session.CommFailed) {
            std::fprintf(stderr, "the dump failed\n");
            return 1;
        }
        std::printf("\n");
    }
    session.EndBusy();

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
    stop = true;
    serving.join();
    return prompts.messages == 0 ? 0 : 1;
}
