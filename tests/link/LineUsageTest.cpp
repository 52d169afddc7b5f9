// The link's count of what the protocol takes of the line: the characters
// whose echoes were awaited and the sleeps the protocol prescribes, never
// the polls for an echo.

#include "SimRadio.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korv;
using namespace korv::testing;

namespace {

// The re-synchronisation: four question marks 100 ms apart and a second
// after them, then "*06" a character every 100 ms and a second after the last.
constexpr qint64 kRestartPausesMs = 4 * 100 + 1000 + 2 * 100 + 1000;

}  // namespace

TEST(LineUsage, CountsTheEchoCheckedCharactersAndThePrescribedSleepsOnly) {
    struct Case {
        const char* what;
        std::function<void(SimRadio&)> run;
        qint64 characters;
        qint64 sleptMs;
    };
    const Case cases[] = {
        {"an exchange",
         [](SimRadio& radio) { radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2); }, 7,
         100},
        {"an exchange polling by plain sleeps",
         [](SimRadio& radio) {
             radio.link.setPlainSleepPolling(true);
             radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
         },
         7, 100},
        {"a late echo polled for by plain sleeps",
         [](SimRadio& radio) {
             radio.link.setPlainSleepPolling(true);
             radio.device->nextEchoExtraMs = 200;
             radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
         },
         7, 100},
        {"a wait cut into slices",
         [](SimRadio& radio) {
             radio.link.waiting = [] {};
             radio.link.SendMessageChk(QStringLiteral("*030058"), 120, 2);
         },
         7, 120},
        {"a re-synchronisation", [](SimRadio& radio) { radio.link.RestartComm(); }, 0,
         kRestartPausesMs},
        {"a reset", [](SimRadio& radio) { radio.link.Reset(1000); }, 3, 1000 + kRestartPausesMs},
        // The first attempt gets one copy of "*", stops there and still waits;
        // the recovery re-synchronises and the second attempt goes through.
        {"an exchange retried after a recovery",
         [](SimRadio& radio) {
             radio.firmware.faults().echoOnce = true;
             radio.prompts.onMessage = [&](const QString&) {
                 radio.firmware.faults().echoOnce = false;
             };
             radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
         },
         1 + 7, 100 + kRestartPausesMs + 100},
        // The timer sends without awaiting echoes, 6 ms after each character.
        {"the timer's send",
         [](SimRadio& radio) { radio.link.SendMessage(QStringLiteral("????"), 5); }, 0, 4 * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimRadio radio;
        c.run(radio);
        EXPECT_FALSE(radio.session.CommFailed);
        EXPECT_EQ(radio.link.lineUsage().echoCheckedCharacters, c.characters);
        EXPECT_EQ(radio.link.lineUsage().prescribedSleepMs, c.sleptMs);
    }
}
