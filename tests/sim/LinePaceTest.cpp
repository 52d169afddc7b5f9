// Replies leave the radio at the pace of its line (LineSpeed.h: 960 characters
// a second at 9600 baud), after the echoes: in virtual time on the tests'
// in-memory line, and in real time on the pseudo-terminal of korv-radio-sim.

#include "FakeClock.h"
#include "PtyRadio.h"
#include "SampleImages.h"
#include "SimSerialDevice.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace korv::testing;

namespace {

constexpr qint64 kCharactersPerSecond = korv::line::kCharactersPerSecond;

// The time `characters` take on the line, in whole milliseconds rounded up.
constexpr qint64 lineMs(qint64 characters) {
    return (characters * 1000 + kCharactersPerSecond - 1) / kCharactersPerSecond;
}
// At 9600 baud: the dump's 1028 characters in 1070.8 ms, 96 of them in 100 ms.
static_assert(korv::line::kBaud != 9600 || (lineMs(1028) == 1071 && lineMs(96) == 100));

}  // namespace

TEST(LinePace, RepliesFollowTheEchoesAtTheLinesPaceInVirtualTime) {
    struct Case {
        const char* command;
        int replyChars;
    };
    const Case cases[] = {
        {"*06", 6},
        {"*030058", 36},
        {"*02006620\r", 1028},  // the dump
        {"*020063010010"
         "40\r",
         6},  // one EEPROM byte
        {"*911", 0},
    };
    // Reply characters in by 100 ms after the last echo.
    const qint64 inBy100Ms = 100 * kCharactersPerSecond / 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FakeClock clock;
        sim::RadioFirmware firmware(sim::sampleImage(sim::SampleUnit::Vhf), sim::kDefaultWriteKey);
        SimSerialDevice line(clock, firmware);
        ASSERT_EQ(line.open(1, nullptr), 0);
        const std::string command = c.command;
        std::vector<qint64> arrivals;
        // Each character is sent once the last one's echoes are in, as the
        // program does.
        const auto take = [&] {
            clock.advance(1);
            for (qsizetype k = line.readAll().size(); k > 0; --k) arrivals.push_back(clock.nowMs());
        };
        for (std::size_t i = 0; i < command.size(); ++i) {
            line.write(QByteArray(1, command[i]));
            while (arrivals.size() < 2 * (i + 1)) take();
        }
        for (qint64 ms = 0; ms < lineMs(c.replyChars) + 100; ++ms) take();
        ASSERT_EQ(arrivals.size(), 2 * command.size() + std::size_t(c.replyChars));
        const qint64 lastEcho = arrivals[2 * command.size() - 1];
        // Each echo is in one millisecond after its character was sent.
        EXPECT_EQ(arrivals[1] - arrivals[0], 1);
        if (c.replyChars == 0) continue;
        const auto reply = arrivals.begin() + std::ptrdiff_t(2 * command.size());
        EXPECT_EQ(*reply - lastEcho, lineMs(1));  // one character time, rounded up
        EXPECT_EQ(
            std::count_if(reply, arrivals.end(), [&](qint64 at) { return at <= lastEcho + 100; }),
            std::min<qint64>(c.replyChars, inBy100Ms));
        EXPECT_EQ(arrivals.back() - lastEcho, lineMs(c.replyChars));
    }
}

namespace {

// Sends `text` on the simulator's port and returns what comes back (up to
// `expected` characters, or what came within five seconds) and how long it took.
std::string exchange(const QString& portsFolder, const std::string& text, std::size_t expected,
                     qint64* elapsedMs) {
    const int fd = ::open((portsFolder + QStringLiteral("/com1")).toLocal8Bit().constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return "cannot open the port";
    QElapsedTimer timer;
    timer.start();
    std::string got;
    if (::write(fd, text.data(), text.size()) == ssize_t(text.size())) {
        while (got.size() < expected && timer.elapsed() < 5000) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, std::size_t(n));
        }
    }
    *elapsedMs = timer.elapsed();
    ::close(fd);
    return got;
}

}  // namespace

// Only lower bounds on the time: a loaded machine makes the line slower, never faster.
TEST(LinePace, TheSimulatorsDumpTakesTheLinesTimeAndPacedEchoesAddTheirs) {
    const sim::Eeprom image = sim::sampleImage(sim::SampleUnit::Vhf);
    const std::string command = "*02006620\r";
    const std::string expected =
        "**0022000066662200\r\r\r\n" + sim::toHex(image.data(), image.size()) + "\r\n";
    // The reply's 1028 characters; paced, also the command's 20 echo
    // characters: their time on the line, 3 ms less for the simulator's
    // whole microseconds a character (1067 and 1088 ms at 9600 baud).
    const auto atLeastMs = [](qint64 characters) {
        return characters * 1000 / kCharactersPerSecond - 3;
    };
    struct Case {
        bool paced;
        qint64 atLeastMs;
    };
    for (const Case& c : {Case{false, atLeastMs(1028)}, Case{true, atLeastMs(1048)}}) {
        SCOPED_TRACE(c.paced);
        PtyRadio radio(1, {}, {}, c.paced);
        qint64 elapsed = 0;
        EXPECT_EQ(exchange(radio.portsFolder(), command, expected.size(), &elapsed), expected);
        EXPECT_GE(elapsed, c.atLeastMs);
    }
}

// Batched like a USB adapter's latency timer, the echoes come out only on the
// timer's ticks: sent one at a time, each waiting for the last one's echoes,
// n characters need n ticks. Unbatched they take about a millisecond each.
TEST(LinePace, BatchedEchoesWaitForTheAdaptersTimer) {
    constexpr int kCharacters = 20;
    constexpr int kBatchMs = 16;
    PtyRadio radio(1, {}, {}, false, kBatchMs);
    const int fd = ::open((radio.portsFolder() + QStringLiteral("/com1")).toLocal8Bit().constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    QElapsedTimer timer;
    std::string got;
    for (int i = 0; i < kCharacters; ++i) {
        ASSERT_EQ(::write(fd, "?", 1), 1);
        if (i == 0) timer.start();
        QElapsedTimer wait;
        wait.start();
        while (got.size() < 2 * (std::size_t(i) + 1) && wait.elapsed() < 1000) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, std::size_t(n));
        }
    }
    const qint64 elapsed = timer.elapsed();
    ::close(fd);
    EXPECT_EQ(got, std::string(2 * kCharacters, '?'));
    // The first echo may come at once; each later one a tick after the last.
    EXPECT_GE(elapsed, (kCharacters - 1) * kBatchMs);
}
