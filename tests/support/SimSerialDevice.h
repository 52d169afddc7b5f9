#pragma once
// A serial line to the simulated radio firmware, in virtual time: each
// character the program writes reaches the firmware at once, its echo comes
// back after the configured delays, and the reply follows the echoes at the
// line's pace (LineSpeed.h), as from the real radio.

#include "FakeClock.h"
#include "LineSpeed.h"
#include "RadioFirmware.h"
#include "SerialDevice.h"

#include <QList>

#include <deque>

namespace korv::testing {

struct LineTiming {
    int echoDelayMs = 1;  // from a write to its first echo copy
    int charGapMs = 1;    // between the echo characters the radio sends
};

// When the n-th character (from 1) of a reply has arrived, counted in whole
// milliseconds from the last echo: ten bit times each at the line speed,
// never earlier than on the real line.
constexpr qint64 replyCharacterArrivalMs(qint64 n) {
    constexpr qint64 perSecond = line::kCharactersPerSecond;
    return (n * 1000 + perSecond - 1) / perSecond;
}

class SimSerialDevice final : public SerialDevice, public EventSource {
public:
    SimSerialDevice(FakeClock& clock, sim::RadioFirmware& firmware);
    ~SimSerialDevice() override;

    int open(int portNumber, QString* detail) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void waitForData(int ms) override;
    std::optional<LineErrorCounts> lineErrorCounts() const override { return errorCounts; }

    qint64 nextEventAt() const override;
    void dispatchDue() override;

    LineTiming timing;
    // Extra delay of the echo of the character written next (then back to 0).
    int nextEchoExtraMs = 0;
    // Everything the program wrote, in order.
    QByteArray written;
    int openCount = 0;
    // Ports that do not exist / are in use elsewhere, for open().
    QList<int> missingPorts;
    QList<int> busyPorts;
    // Makes every write fail, as a line fault would.
    bool failWrites = false;
    // The driver's line error counts; empty: the device cannot report them,
    // as a pseudo-terminal cannot.
    std::optional<LineErrorCounts> errorCounts;
    // Called with each character the program writes, before the radio gets it.
    std::function<void(char)> onWrite;
    // The program's next wait for input ends this many ms late (then back
    // to 0), as when the machine does not schedule it: what the radio sends
    // meanwhile piles up in the driver.
    int heldUpMs = 0;

    // Queues characters as if the radio had sent them unasked.
    void inject(const QByteArray& bytes, qint64 atMs);

    // The adapter is pulled out: the device reports EventDeviceLost, the
    // line it had open stays dead (writes fail, nothing arrives) until it is
    // opened again, and it cannot be opened while `present` is false.
    void unplug();
    // Cleared by unplug(); set it again to plug the adapter back in.
    bool present = true;

private:
    struct Delivery {
        char ch;
        qint64 at;
        bool notified;
    };

    void schedule(char ch, qint64 at);

    FakeClock& clock_;
    sim::RadioFirmware& firmware_;
    std::deque<Delivery> pending_;
    qint64 lineFreeAt_ = 0;
    bool open_ = false;
    bool dead_ = false;  // opened before the last unplug()
};

}  // namespace korv::testing
