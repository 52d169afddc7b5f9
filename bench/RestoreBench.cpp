// Times a restore of a file that differs from the radio in one channel,
// writing every block and writing only the changed ones (the command line's
// --changed-only), against the simulated radio paced at the line speed on a real
// pseudo-terminal. The whole restore is timed: backup dump, block writes,
// reset and re-synchronisation, re-read, and the recomputation of the
// per-channel values. Beside each stands the least time the line and the
// radio's waits allow: three characters on the line for every character
// whose echoes the exchange awaits, plus every sleep the protocol prescribes
// (each exchange's Wait and the re-synchronisation's pauses), during which
// the replies arrive.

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

// The real clock, adding up the sleeps the protocol asks for.
class SleepCountingClock final : public Clock {
public:
    void sleepMs(int ms) override {
        sleptMs += ms;
        real_.sleepMs(ms);
    }
    qint64 nowMs() const override { return real_.nowMs(); }
    void processEvents() override { real_.processEvents(); }
    void waitForEvents(int maxMs) override { real_.waitForEvents(maxMs); }
    std::unique_ptr<Timer> createTimer() override { return real_.createTimer(); }
    qint64 sleptMs = 0;

private:
    RealClock real_;
};

// The real device, counting the characters whose echoes the link waits for
// (a write followed by a wait for input); the re-synchronisation's characters
// are covered by its pauses instead.
class EchoCountingDevice final : public SerialDevice {
public:
    EchoCountingDevice() {
        real_.onDataArrived = [this] {
            if (onDataArrived) onDataArrived();
        };
        real_.onEvent = [this](int event) {
            if (onEvent) onEvent(event);
        };
    }
    int open(int portNumber, QString* detail) override { return real_.open(portNumber, detail); }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    bool write(const QByteArray& bytes) override {
        unawaited_ = bytes.size();
        return real_.write(bytes);
    }
    QByteArray readAll() override { return real_.readAll(); }
    void waitForData(int ms) override {
        echoChecked += std::exchange(unawaited_, 0);
        real_.waitForData(ms);
    }
    qint64 echoChecked = 0;

private:
    QtSerialDevice real_;
    qint64 unawaited_ = 0;
};

// The link stack on port 1, as the command line builds it.
struct BenchRadio {
    BenchRadio()
        : port([this] {
              auto made = std::make_unique<EchoCountingDevice>();
              device = made.get();
              return made;
          }),
          link(session, port, clock, prompts, end),
          memory(link, QStringLiteral("A55A")) {}

    // Dumps the radio and decodes it as the command line's read does.
    DecodedRadio read() { return readRadio(memory, session); }

    SleepCountingClock clock;
    RadioSession session;
    EchoCountingDevice* device = nullptr;
    CommPort port;
    BenchPrompts prompts;
    BenchEnd end;
    SerialLink link;
    RadioMemory memory;
};

// `image` with the bytes of channel `channel` (0-7) changed in each of the
// six fields that hold its frequencies and synthesizer words.
QString withChannelChanged(QString image, int channel) {
    for (const int field : {86, 110, 134, 158, 182, 206}) {
        for (int offset = field + 3 * channel; offset < field + 3 * channel + 3; ++offset) {
            const int byte = image.mid(2 * offset, 2).toInt(nullptr, 16) ^ 0x01;
            image.replace(2 * offset, 2,
                          QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
        }
    }
    return image;
}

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
        const QString file = withChannelChanged(radio.session.EepromImage, run.channel);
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

        radio.clock.sleptMs = 0;
        radio.device->echoChecked = 0;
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
        const double minimum =
            double(radio.device->echoChecked) * 3 * 1000.0 / kLineCharsPerSecond +
            double(radio.clock.sleptMs);
        printRow(run.what, elapsed, minimum);
        std::printf(
            "    %d EEPROM block writes (restore and recomputation), %lld characters "
            "echo-checked, %lld ms of prescribed sleeps\n",
            blocks, static_cast<long long>(radio.device->echoChecked),
            static_cast<long long>(radio.clock.sleptMs));
    }
    radio.port.close();
    return 0;
}
