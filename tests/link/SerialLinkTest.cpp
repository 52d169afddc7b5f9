// The echo-checked exchange, re-synchronisation, recovery and the timer send
// against the simulated radio in virtual time.

#include "CommErrors.h"
#include "LineSpeed.h"
#include "SerialMonitor.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korv;
using namespace korv::testing;

#define kQuestion SerialLink::kRestartQuestion
#define kEnding SerialLink::kProgramEnding

TEST(SendMessageChk, EchoOnPoll49SucceedsAndOnPoll50Fails) {
    // The first copy of the echo arrives 1 ms + extra after the write; poll k
    // ends 6k ms after it. Both the early-waking and the plain-sleep polls
    // must count alike.
    struct Case {
        int extraMs;
        bool plainSleep;
        bool fails;
    };
    const Case cases[] = {
        {292, false, false},  // arrives at 293 ms: poll 49
        {293, false, false},  // 294 ms: the last moment of poll 49
        {294, false, true},   // 295 ms: the first moment of poll 50
        {298, false, true},   // 299 ms: poll 50
        {293, true, false},  {294, true, true},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        radio.link.setPlainSleepPolling(c.plainSleep);
        radio.device->nextEchoExtraMs = c.extraMs;
        const int result = radio.link.SendMessageChk(QStringLiteral("?"), 0, 0).echoMismatch;
        EXPECT_EQ(radio.prompts.messages.contains(kQuestion), c.fails)
            << c.extraMs << (c.plainSleep ? " plain" : " early");
        // A late echo is still the right character: only the timing failed.
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(radio.session.CommFailed);  // the retry succeeded
    }
}

TEST(SendMessageChk, SingleEchoFailsOnTheSecondCopyAndAsksToRestart) {
    sim::Faults faults;
    faults.echoOnce = true;
    SimRadio radio(sim::SampleUnit::Vhf, faults);
    // The technician fixes the radio when asked; the retry then succeeds.
    radio.prompts.onMessage = [&](const QString&) { radio.firmware.faults().echoOnce = false; };
    const ExchangeReply reply = radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
    EXPECT_EQ(reply.echoMismatch, 2);  // not reset by the successful retry
    EXPECT_EQ(radio.prompts.messages, QStringList{kQuestion});
    EXPECT_FALSE(radio.session.CommFailed);
    EXPECT_TRUE(reply.whole);
    EXPECT_EQ(reply.text.left(2), QStringLiteral("00"));
}

TEST(SendMessageChk, RadioThatAlwaysEchoesOnceEndsTheProgram) {
    sim::Faults faults;
    faults.echoOnce = true;
    SimRadio radio(sim::SampleUnit::Vhf, faults);
    EXPECT_THROW(radio.link.SendMessageChk(QStringLiteral("?"), 0, 0), ProgramEnded);
    EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, kEnding}));
    EXPECT_FALSE(radio.port.isOpen());
}

TEST(SendMessageChk, TakesTheReplyAfterTheFirstLineFeedAndChecksItsLength) {
    struct Case {
        const char* what;
        QByteArray reply;
        int count;
        QString expectedReply;
        bool fails;
    };
    const Case cases[] = {
        {"one character, count 1", "\r\n5", 1, QStringLiteral("5"), false},
        {"one character, count 2", "\r\n5", 2, QString(), true},
        {"no reply, count 0", "", 0, QString(), false},
        {"no line feed: taken whole", "AB", 0, QStringLiteral("AB"), false},
        {"cut at 1024", "\n" + QByteArray(1100, '7'), 0, QString(1024, QLatin1Char('7')), false},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        // "X" is no command: the radio only echoes it; the reply comes unasked.
        radio.device->inject(c.reply, radio.clock.nowMs() + 40);
        const ExchangeReply reply = radio.link.SendMessageChk(QStringLiteral("X"), 100, c.count);
        EXPECT_EQ(radio.session.CommFailed, c.fails) << c.what;
        EXPECT_EQ(reply.whole, !c.fails) << c.what;
        if (!c.fails) {
            EXPECT_EQ(reply.text, c.expectedReply) << c.what;
            EXPECT_TRUE(radio.prompts.messages.isEmpty()) << c.what;
        }
    }
}

TEST(SendMessageChk, ThreeFailedAttemptsThenTheNextCallOpensWithTheQuestion) {
    SimRadio radio;
    // 100 bytes asked, 16 given: every attempt fails the length check.
    radio.link.SendMessageChk(QStringLiteral("*030050"), 100, 200);
    EXPECT_TRUE(radio.session.CommFailed);
    EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, kQuestion}));
    EXPECT_EQ(radio.written().count(QStringLiteral("*030050")), 3);
    EXPECT_TRUE(radio.session.Busy());  // the caller releases the lock

    radio.clearWritten();
    radio.link.SendMessageChk(QStringLiteral("*030050"), 100, 2);
    EXPECT_EQ(radio.prompts.messages.size(), 3);
    EXPECT_TRUE(radio.written().startsWith(QStringLiteral("????*06")));
    EXPECT_FALSE(radio.session.CommFailed);
}

TEST(SendMessageChk, StopsSendingOnceTheLinkHasFailed) {
    SimRadio radio;
    radio.prompts.onMessage = [&](const QString&) { radio.firmware.powerOn(); };
    radio.firmware.powerOff();
    radio.link.SendMessageChk(QStringLiteral("*030050"), 100, 2);
    // First attempt: "*" got no echo, so nothing after it was sent.
    EXPECT_TRUE(radio.written().startsWith(QStringLiteral("*????")));
    EXPECT_FALSE(radio.session.CommFailed);
}

TEST(RestartComm, AcceptsExactlyTwelveCharactersAfterTheStar) {
    struct Case {
        std::string tail;
        bool ok;
    };
    const Case cases[] = {{"\r\nOK\r", false}, {"\r\nOK\r\n", true}, {"\r\nOK\r\n!", false}};
    for (const Case& c : cases) {
        SimRadio radio;
        radio.firmware.resyncTail = c.tail;
        radio.link.RestartComm();
        EXPECT_EQ(radio.session.CommFailed, !c.ok) << c.tail.size();
        EXPECT_EQ(radio.written().count(QStringLiteral("????*06")), c.ok ? 1 : 5);
    }
}

TEST(RestartComm, FailsWhenTheQuestionMarksComeBackWrong) {
    SimRadio radio;
    radio.device->inject("x", 0);  // stale input is discarded first
    radio.link.RestartComm();
    EXPECT_FALSE(radio.session.CommFailed);

    radio.firmware.powerOff();
    radio.clearWritten();
    radio.link.RestartComm();
    EXPECT_TRUE(radio.session.CommFailed);
    EXPECT_EQ(radio.written(), QStringLiteral("????").repeated(5));  // "*06" only after "????????"
}

// The command line's hooks: a block sent to a radio that answers is never
// cut at a stop point, and it gets a progress call between the polls.
TEST(StopPoints, AnExchangeWithARadioThatAnswersReachesNoneAndFinishesItsBlock) {
    SimRadio radio;
    int stopPoints = 0;
    int waits = 0;
    radio.link.atStopPoint = [&] { ++stopPoints; };
    radio.link.waiting = [&] { ++waits; };
    const QByteArray block("\x15\x00\x00", 3);
    radio.memory.WriteEepromBlock(89, block);
    EXPECT_EQ(radio.memory.ReadEepromBlock(89, 3), block);
    EXPECT_EQ(stopPoints, 0);
    EXPECT_GT(waits, 0);
    EXPECT_FALSE(radio.session.CommFailed);
}

// Against a radio that is off, a stop point comes as soon as the first echo
// is missed and then at least every pause slice, through every retry and the
// whole restart sequence, up to the end of the program.
TEST(StopPoints, AgainstARadioThatIsOffOneComesAtLeastEverySlice) {
    SimRadio radio;
    radio.firmware.powerOff();
    std::vector<qint64> stops;
    radio.link.atStopPoint = [&] { stops.push_back(radio.clock.nowMs()); };
    radio.link.waiting = [] {};
    EXPECT_THROW(radio.memory.ReadRadioMemory(0x50, 2), ProgramEnded);
    const qint64 end = radio.clock.nowMs();
    ASSERT_FALSE(stops.empty());
    // The first copy's 50 polls of 6 ms, then the first poll for the second.
    EXPECT_LE(stops.front(), 306);
    qint64 longest = end - stops.back();
    for (std::size_t i = 1; i < stops.size(); ++i)
        longest = std::max(longest, stops[i] - stops[i - 1]);
    EXPECT_LE(longest, SerialLink::kPauseSliceMs);
    EXPECT_GT(end, 7000);  // five tries of the restart sequence were made
    EXPECT_EQ(radio.programEnd.linkFailureEnds, 1);
}

TEST(RecovComm, DoesNothingWhileTheLinkIsGoodAndEndsTheProgramWhenItCannotRestart) {
    SimRadio radio;
    radio.link.RecovComm();
    EXPECT_TRUE(radio.prompts.messages.isEmpty());
    EXPECT_TRUE(radio.written().isEmpty());

    radio.session.CommFailed = true;
    radio.firmware.powerOff();
    EXPECT_THROW(radio.link.RecovComm(), ProgramEnded);
    EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, kEnding}));
    EXPECT_EQ(radio.programEnd.ends, 1);
    EXPECT_EQ(radio.programEnd.linkFailureEnds, 1);  // the exit status tells the failure
    EXPECT_FALSE(radio.port.isOpen());
}

// A change under way when the link cannot be restored is told just before
// the program ends; once the change is done its note is gone.
TEST(RecovComm, TellsOfAChangeCutOffBeforeTheProgramEnds) {
    const QString note = QStringLiteral("channel 3 half written");
    SimRadio radio;
    radio.firmware.powerOff();
    {
        const ChangeInProgressNote change(radio.session, note);
        radio.session.CommFailed = true;
        EXPECT_THROW(radio.link.RecovComm(), ProgramEnded);
    }
    EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, note, kEnding}));
    EXPECT_TRUE(radio.session.ChangeInProgress.isEmpty());
}

TEST(Reset, RestartsTheRadioAndResynchronises) {
    SimRadio radio;
    radio.firmware.ram()[0x99] = 0x20;  // a test bit the restart clears
    radio.link.Reset();
    EXPECT_EQ(radio.written(), QStringLiteral("*00????*06"));
    EXPECT_FALSE(radio.session.CommFailed);
    EXPECT_EQ(radio.firmware.ram()[0x99], 0);
}

// Every re-synchronisation that works is announced, whatever asked for it:
// a recovery, a reset, a restart of the link; a failed one is not.
TEST(RestartComm, AnnouncesEachWorkingRestart) {
    SimRadio radio;
    int announced = 0;
    QObject::connect(&radio.link, &SerialLink::linkRestarted, [&] { ++announced; });
    radio.link.RestartComm();
    radio.link.Reset();
    radio.session.CommFailed = true;
    radio.link.RecovComm();
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(radio.link.restarts(), 3);

    radio.firmware.powerOff();
    radio.link.RestartComm();
    EXPECT_EQ(announced, 3);
}

// A radio that is off when a test is started comes back on its hardware
// channel: a command that starts a test is not sent again after the link
// was restored (the caller hears so), while one that ends a test is.
TEST(LiveTests, AStartIsNotSentAgainAfterARestoreAndAnEndIs) {
    struct Case {
        const char* command;
        bool (SerialLink::*send)(bool);
        bool on;
        bool resent;
    };
    const Case cases[] = {{"*911", &SerialLink::keyTransmitter, true, false},
                          {"*932", &SerialLink::holdSquelchOpen, true, false},
                          {"*910", &SerialLink::keyTransmitter, false, true},
                          {"*931", &SerialLink::holdSquelchOpen, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SimRadio radio;
        radio.prompts.onMessage = [&](const QString&) { radio.firmware.powerOn(); };
        radio.firmware.powerOff();
        EXPECT_EQ((radio.link.*c.send)(c.on), c.resent);
        EXPECT_FALSE(radio.session.CommFailed);
        const QString sent = radio.written();
        EXPECT_EQ(sent.mid(sent.indexOf(QStringLiteral("*06"))).contains(QLatin1String(c.command)),
                  c.resent)
            << sent.toStdString();
        // The next start goes out whole and is taken.
        EXPECT_TRUE((radio.link.*c.send)(true));
        EXPECT_TRUE(radio.firmware.transmitting() || radio.firmware.monitoring());
    }
}

TEST(SendMessage, TimerSendsWithoutEchoCheckAndTakesTheReply) {
    for (const bool showData : {true, false}) {
        SimRadio radio;
        SerialMonitor monitor(radio.link);
        monitor.setShowData(showData);
        const qint64 start = radio.clock.nowMs();
        const QString reply = radio.link.SendMessage(QStringLiteral("????"), 5);
        EXPECT_EQ(radio.written(), QStringLiteral("????"));
        EXPECT_EQ(reply, QStringLiteral("????????"));  // no line feed: whole
        EXPECT_TRUE(radio.session.Busy());
        // Three ticks of 5 ms (the second is overdue after the sending)
        // plus four characters of 6 ms.
        EXPECT_GE(radio.clock.nowMs() - start, 2 * 5 + 4 * 6);
        EXPECT_LE(radio.clock.nowMs() - start, 3 * 5 + 4 * 6);
        EXPECT_EQ(
            monitor.statusText(),
            SerialLink::kPleaseWait + (showData ? QStringLiteral("?") : QStringLiteral("- ")));
    }
}

TEST(SendMessage, TheIdleTimerStopsTickingOnceItsWorkIsDone) {
    SimRadio radio;
    QString timerReply;
    QObject::connect(&radio.link, &SerialLink::timerReplyTaken,
                     [&timerReply](const QString& reply) { timerReply = reply; });
    radio.link.SendMessage(QStringLiteral("????"), 5);
    radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
    radio.clock.runFor(100);  // the tick after an exchange re-takes its reply
    const int ticks = radio.clock.ticksFired();
    radio.clock.runFor(60'000);
    EXPECT_EQ(radio.clock.ticksFired(), ticks);
    // Stray input wakes it again and is moved out of the way.
    radio.device->inject("junk", radio.clock.nowMs() + 5);
    radio.clock.runFor(100);
    EXPECT_GT(radio.clock.ticksFired(), ticks);
    EXPECT_EQ(timerReply, QStringLiteral("junk"));
}

TEST(SendMessage, AnIdleTimerTicksAtTheCharacterDelay) {
    SimRadio radio;
    QString timerReply;
    QObject::connect(&radio.link, &SerialLink::timerReplyTaken,
                     [&timerReply](const QString& reply) { timerReply = reply; });
    radio.clock.runFor(600);
    radio.device->inject("stray", radio.clock.nowMs() + 1);
    radio.clock.runFor(3);  // arrives at 1 ms, swept 1 ms later
    EXPECT_EQ(timerReply, QStringLiteral("stray"));

    radio.link.setCharacterDelay(40);
    radio.device->inject("later", radio.clock.nowMs() + 1);
    radio.clock.runFor(30);
    EXPECT_EQ(timerReply, QStringLiteral("stray"));
    radio.clock.runFor(20);
    EXPECT_EQ(timerReply, QStringLiteral("later"));
}

TEST(SendMessageChk, ShortRepliesFailTheExchangeButTheLinkCanBeRestored) {
    sim::Faults faults;
    faults.shortReplies = true;
    SimRadio radio(sim::SampleUnit::Vhf, faults);
    radio.prompts.onMessage = [&](const QString&) { radio.firmware.faults().shortReplies = false; };
    radio.memory.ReadEepromImage();
    EXPECT_EQ(radio.prompts.messages, QStringList{kQuestion});
    EXPECT_TRUE(radio.session.EepromImage.isComplete());
    EXPECT_FALSE(radio.session.CommFailed);
}

// The faults the serial device reports while the program waits on the line
// (the adapter gone, a read or write the driver refused) fail the attempt
// under way, which is then made again. Parity, framing, overrun and break
// errors come from the driver's counters, tested above.
TEST(CommEvents, AFaultTheDeviceReportsFailsTheAttempt) {
    for (const int event : {EventDeviceLost, EventReadFault, EventWriteFault}) {
        SimRadio radio;
        radio.firmware.ram()[0x58] = 0x3C;
        bool first = true;
        radio.device->onWrite = [&](char) {
            if (std::exchange(first, false)) radio.device->onEvent(event);
        };
        const ExchangeReply reply =
            radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2, ReplyForm::Hex);
        EXPECT_EQ(radio.prompts.messages, QStringList{kQuestion}) << event;
        // The first attempt stopped at its first character.
        EXPECT_TRUE(radio.written().startsWith(QStringLiteral("*????*06*030058"))) << event;
        EXPECT_FALSE(radio.session.CommFailed) << event;
        EXPECT_EQ(reply.text.left(2), QStringLiteral("3C")) << event;
    }
}

TEST(TestCom, ReportsUsableInUseAndMissingPortsWritingNothingAndClosesEveryPort) {
    SimRadio radio;
    radio.port.close();
    radio.device->busyPorts = {4};
    radio.device->missingPorts = {5};
    const int opens = radio.device->openCount;
    EXPECT_EQ(radio.link.TestCom(3), 0);
    EXPECT_FALSE(radio.port.isOpen());
    EXPECT_EQ(radio.link.TestCom(4), 1);
    EXPECT_EQ(radio.link.TestCom(5), 2);
    EXPECT_EQ(radio.link.TestCom(6), 0);
    EXPECT_FALSE(radio.port.isOpen());
    EXPECT_EQ(radio.device->openCount, opens + 2);
    // Whatever is behind a port number hears nothing of the probe.
    EXPECT_TRUE(radio.written().isEmpty()) << radio.written().toStdString();
}

TEST(TestCom, NeverTouchesThePortWhileTheLinkHoldsIt) {
    SimRadio radio;
    const int opens = radio.device->openCount;
    EXPECT_EQ(radio.link.TestCom(3), 1);
    EXPECT_TRUE(radio.port.isOpen());
    EXPECT_EQ(radio.port.portNumber(), 1);
    EXPECT_EQ(radio.device->openCount, opens);
    EXPECT_TRUE(radio.written().isEmpty());
}

TEST(SendMessageChk, AHexReplyWithAnythingElseInTheUsedCharactersFailsLikeAShortOne) {
    struct Case {
        const char* what;
        QByteArray reply;  // sent after every "X"
        ReplyForm form;
        bool fails;
        QString lastReply;  // after the call
    };
    const Case cases[] = {
        {"all hex", "\r\n0123ABCD", ReplyForm::Hex, false, QStringLiteral("0123ABCD")},
        {"first character", "\r\n#123ABCD", ReplyForm::Hex, true, QString()},
        {"last character used", "\r\n0123ABCp", ReplyForm::Hex, true, QString()},
        {"lower case", "\r\n0123aBCD", ReplyForm::Hex, true, QString()},
        {"line end inside", "\r\n0123\r\nAB", ReplyForm::Hex, true, QString()},
        {"past the characters used", "\r\n0123ABCD\r\n", ReplyForm::Hex, false,
         QStringLiteral("0123ABCD\r\n")},
        {"short but hex: kept", "\r\n0123", ReplyForm::Hex, true, QStringLiteral("0123")},
        {"no hex asked", "\r\n0123aBCD", ReplyForm::Any, false, QStringLiteral("0123aBCD")},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        // "X" is no command: the radio only echoes it; the reply comes unasked.
        radio.device->onWrite = [&](char ch) {
            if (ch == 'X') radio.device->inject(c.reply, radio.clock.nowMs() + 40);
        };
        const ExchangeReply reply = radio.link.SendMessageChk(QStringLiteral("X"), 100, 8, c.form);
        EXPECT_EQ(radio.session.CommFailed, c.fails) << c.what;
        EXPECT_EQ(reply.whole, !c.fails) << c.what;
        EXPECT_EQ(radio.written().count(QLatin1Char('X')), c.fails ? 3 : 1) << c.what;
        EXPECT_EQ(radio.prompts.messages.size(), c.fails ? 2 : 0) << c.what;
        EXPECT_EQ(reply.text, c.lastReply) << c.what;
    }
}

TEST(SendMessageChk, ARiseInTheLineErrorCountsFailsTheAttempt) {
    using Counts = std::optional<LineErrorCounts>;
    struct Case {
        const char* what;
        Counts start;                              // empty: the device cannot report them
        std::function<void(Counts&)> duringFirst;  // on the first character of attempt 1
        bool retried;
    };
    const Counts zero = LineErrorCounts{};
    const Case cases[] = {
        {"cannot report", std::nullopt, [](Counts&) {}, false},
        {"steady", LineErrorCounts{3, 2, 1, 4}, [](Counts&) {}, false},
        {"framing", zero, [](Counts& c) { ++c->framing; }, true},
        {"parity", zero, [](Counts& c) { ++c->parity; }, true},
        {"overrun", zero, [](Counts& c) { ++c->overrun; }, true},
        {"break", zero, [](Counts& c) { ++c->breaks; }, true},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        radio.firmware.ram()[0x58] = 0x3C;
        radio.device->errorCounts = c.start;
        bool first = true;
        radio.device->onWrite = [&](char) {
            if (first) c.duringFirst(radio.device->errorCounts);
            first = false;
        };
        const ExchangeReply reply =
            radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2, ReplyForm::Hex);
        EXPECT_FALSE(radio.session.CommFailed) << c.what;
        EXPECT_EQ(radio.prompts.messages.size(), c.retried ? 1 : 0) << c.what;
        EXPECT_EQ(radio.written().count(QStringLiteral("*030058")), c.retried ? 2 : 1) << c.what;
        EXPECT_EQ(reply.text.left(2), QStringLiteral("3C")) << c.what;
    }
}

TEST(SendMessageChk, LineErrorsBetweenExchangesAreNoFaultButErrorsInEveryAttemptAre) {
    SimRadio radio;
    radio.device->errorCounts = LineErrorCounts{};
    radio.device->errorCounts->framing = 7;  // noise while the line was idle
    radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2, ReplyForm::Hex);
    EXPECT_FALSE(radio.session.CommFailed);
    EXPECT_TRUE(radio.prompts.messages.isEmpty());

    radio.device->onWrite = [&](char) { ++radio.device->errorCounts->parity; };
    radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2, ReplyForm::Hex);
    EXPECT_TRUE(radio.session.CommFailed);
    EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, kQuestion}));
}

// The program is not scheduled for a while just after the last character of
// a command is sent, so the echoes and the start of the reply pile up: the
// exchange still takes the whole reply at the first attempt.
TEST(SendMessageChk, AReplyThatArrivesWhileTheProgramIsHeldUpIsKept) {
    struct Case {
        const char* what;
        const char* message;
        int wait;
        int count;
        int heldUpMs;
    };
    const Case cases[] = {
        {"dump, 30 ms", "*02006620\r", line::kDumpWaitMs, line::kDumpReplyCharacters, 30},
        {"dump, 250 ms", "*02006620\r", line::kDumpWaitMs, line::kDumpReplyCharacters, 250},
        {"RAM read, 250 ms", "*030084", 100, 2, 250},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        radio.firmware.ram()[0x84] = 0xA7;
        const QByteArray message(c.message);
        int sent = 0;
        radio.device->onWrite = [&](char) {
            if (++sent == message.size()) radio.device->heldUpMs = c.heldUpMs;
        };
        const ExchangeReply reply =
            radio.link.SendMessageChk(QLatin1String(c.message), c.wait, c.count, ReplyForm::Hex);
        EXPECT_FALSE(radio.session.CommFailed) << c.what;
        EXPECT_TRUE(radio.prompts.messages.isEmpty()) << c.what;
        EXPECT_EQ(sent, message.size()) << c.what;  // one attempt
        const QString expected =
            c.count == line::kDumpReplyCharacters
                ? QString::fromStdString(
                      sim::toHex(radio.firmware.eeprom().data(), radio.firmware.eeprom().size()))
                : QStringLiteral("A7");
        EXPECT_EQ(reply.text.left(c.count), expected) << c.what;
    }
}

// Only a device that went away is opened again by the restart, and through
// the port, so the retry after the question reaches the adapter plugged back
// in; one that stays away ends the program after the restart's tries, a
// second apart, so an adapter back during them is opened.
TEST(RestartComm, OpensTheDeviceAgainOnlyAfterItWasLost) {
    enum class Fault { None, Framing, Unplugged, BackDuringTries, UnpluggedForGood };
    struct Case {
        const char* name;
        Fault fault;
        int reopens;
        bool ends;
    };
    const Case cases[] = {
        {"a good line", Fault::None, 0, false},
        {"a line fault with the device there", Fault::Framing, 0, false},
        {"unplugged and back before OK", Fault::Unplugged, 1, false},
        {"unplugged and back 2.5 s into the tries", Fault::BackDuringTries, 1, false},
        {"unplugged for good", Fault::UnpluggedForGood, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio radio;
        radio.firmware.ram()[0x58] = 0x3C;
        const int opens = radio.device->openCount;
        bool first = true;
        radio.device->onWrite = [&](char) {
            if (!std::exchange(first, false)) return;
            if (c.fault == Fault::Framing) radio.device->onEvent(EventFraming);
            if (c.fault != Fault::None && c.fault != Fault::Framing) radio.device->unplug();
        };
        qint64 askedAt = -1;
        radio.prompts.onMessage = [&](const QString& text) {
            if (text != QLatin1String(kQuestion)) return;
            askedAt = radio.clock.nowMs();
            if (c.fault == Fault::Unplugged) radio.device->present = true;
        };
        radio.link.waiting = [&] {
            if (c.fault == Fault::BackDuringTries && askedAt >= 0 &&
                radio.clock.nowMs() - askedAt >= 2500)
                radio.device->present = true;
        };
        ExchangeReply reply;
        try {
            reply = radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2, ReplyForm::Hex);
        } catch (const ProgramEnded&) {
        }
        EXPECT_EQ(radio.device->openCount - opens, c.reopens);
        EXPECT_EQ(radio.programEnd.linkFailureEnds, c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(radio.prompts.messages, (QStringList{kQuestion, kEnding}));
            EXPECT_TRUE(radio.session.CommFailed);
        } else {
            EXPECT_FALSE(radio.session.CommFailed);
            EXPECT_EQ(reply.text.left(2), QStringLiteral("3C"));
        }
    }
}
