// The waits and paces taken from the line speed.

#include "LineSpeed.h"

#include <gtest/gtest.h>

using namespace korv;

// The dump's wait is its reply's time on the line with 60 % to spare, in
// whole tenths of a second: 1800 ms at the radio's 9600 baud, as the radio's
// documentation gives it, and in proportion at other speeds.
TEST(LineSpeed, TheDumpWaitFollowsTheLineSpeed) {
    struct Case {
        int baud;
        int waitMs;
    };
    const Case cases[] = {
        {9600, 1800},   // 1066.7 ms of reply
        {19200, 900},   // 533.3 ms
        {4800, 3500},   // 2133.3 ms
        {115200, 200},  // 88.9 ms
    };
    for (const Case& c : cases) EXPECT_EQ(line::dumpWaitMs(c.baud), c.waitMs) << c.baud;
    EXPECT_EQ(line::kDumpWaitMs, line::dumpWaitMs(line::kBaud));
}

// Whatever the speed, the whole reply is in before the wait is over.
TEST(LineSpeed, TheDumpWaitOutlastsTheReply) {
    for (const int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
        const double replyMs = line::kDumpReplyCharacters * 1000.0 * line::kBitsPerCharacter / baud;
        EXPECT_GT(line::dumpWaitMs(baud), replyMs) << baud;
    }
}
