// Times a restore of a file that differs from the radio in one channel,
// writing every block and writing only the changed ones (the command line's
// --changed-only), against the simulated radio paced at the line speed on a real
// pseudo-terminal. The whole restore is timed: backup dump, block writes,
// reset and re-synchronisation, re-read, and the recomputation of the
// per-channel values. Beside each stands the least time the line and the
// radio's waits allow: three characters on the line for every character
// whose echoes the exchange awaits, plus every sleep the protocol prescribes
// (each exchange's Wait and the re-synchronisation's pauses), during which
// the replies arrive, as the link counts them (SerialLink::lineUsage).

#include "BenchSupport.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "DecodedChannelView.h"
#include "QtSerialDevice.h"
#include "RadioMemory.h"
#include "RadioReading.h"
#include "RealClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace korv;
using namespace korv::bench;

namespace {

// The link stack on port 1, as the command line builds it.
struct BenchRadio {
    BenchRadio()
        : port([] { return std::make_unique<QtSerialDevice>(); }),
          link(session, port, clock, prompts, end),
          memory(link, QStringLiteral("A55A")) {}

    // Dumps the radio and decodes it as the command line's read does.
    DecodedRadio read() { return readRadio(memory, session); }

    RealClock clock;
    RadioSession session;
    CommPort port;
    BenchPrompts prompts;
    BenchEnd end;
    SerialLink link;
    RadioMemory memory;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    qputenv("KORVQPSW_PORTS", ports.toLocal8Bit());
    ServedRadio served(1, true);
    if (!served.started()) return 1;

    BenchRadio radio;
    if (radio.port.open() != 0) {
        std::fprintf(stderr, "cannot open the simulated port: %s\n",
                     qPrintable(radio.port.lastErrorText()));
        return 1;
    }
    radio.link.RestartComm();
    // Each restore ends with its report; anything else voids the figures.
    radio.prompts.quiet = true;

    std::printf("Restore of a file that differs in one channel, radio paced at %d baud\n\n",
                line::kBaud);
    const struct {
        const char* what;
        bool changedOnly;
        int channel;
    } runs[] = {{"restore, every block", false, 1}, {"restore --changed-only", true, 4}};
    for (const auto& run : runs) {
        DecodedRadio decoded = radio.read();
        const EepromBytes file = withChannelChanged(radio.session.EepromImage, run.channel);
        const QString path = dir.filePath(QStringLiteral("channel.cfg"));
        if (!writeImageFile(path, file).isEmpty()) return 1;

        int blocks = 0;
        radio.memory.eepromWritten = [&](int, const QByteArray&) { ++blocks; };
        DecodedChannelView view(decoded);
        view.quiet = true;
        bool chosen = false;
        ConfigFiles files(
            ConfigFileServices{radio.session,
                               radio.link,
                               radio.memory,
                               radio.prompts,
                               dir.path(),
                               [&](const QString&, const QString&) {
                                   return std::exchange(chosen, true) ? QString() : path;
                               },
                               [&] { decoded = radio.read(); },
                               [&](ChannelQuantity quantity) {
                                   InterpChnlValues(quantity, radio.memory, radio.session, view);
                               },
                               {}});
        files.RestoreIncludesPower = false;
        files.RestoreChangedOnly = run.changedOnly;

        const LineUsage before = radio.link.lineUsage();
        QElapsedTimer timer;
        timer.start();
        files.EEPROM_Restore();
        const double elapsed = double(timer.elapsed());
        radio.memory.eepromWritten = {};

        if (radio.prompts.messages != 1 ||
            !bytesNotTaken(file, radio.session.EepromImage, false).empty()) {
            std::fprintf(stderr, "the restore failed; figures are void\n");
            return 1;
        }
        radio.prompts.messages = 0;
        const LineUsage usage = usageBetween(before, radio.link.lineUsage());
        printRow(run.what, elapsed, lineMinimumMs(usage));
        std::printf(
            "    %d EEPROM block writes (restore and recomputation), %lld characters "
            "echo-checked, %lld ms of prescribed sleeps\n",
            blocks, static_cast<long long>(usage.echoCheckedCharacters),
            static_cast<long long>(usage.prescribedSleepMs));
    }
    radio.port.close();
    return 0;
}
