// Ctrl+C and SIGTERM: before the talk with the radio they end the program
// with a line saying nothing was written, from then on they are only noted,
// and a signal the caller had ignored stays ignored. Each case runs in a
// child process of its own: the handlers stay for the rest of a process.

#include "Interruption.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

using namespace korv::cli;

namespace {

// As a shell starts a program in the foreground; one started in the
// background by a script, as a test run may be, ignores SIGINT.
void defaultSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

const struct {
    int signal;
    const char* name;
    int status;
} kSignals[] = {{SIGINT, "SIGINT", 130}, {SIGTERM, "SIGTERM", 143}};

}  // namespace

TEST(Interruption, EachSignalHasItsNameAndTheShellsStatus) {
    for (const auto& s : kSignals) {
        EXPECT_STREQ(signalName(s.signal), s.name);
        EXPECT_EQ(interruptedExitStatus(s.signal), s.status);
    }
}

TEST(Interruption, ASignalBeforeTheRadioIsTalkedToEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& s : kSignals) {
        SCOPED_TRACE(s.name);
        EXPECT_EXIT(
            {
                defaultSignals();
                catchInterruptions();
                std::raise(s.signal);
            },
            ::testing::ExitedWithCode(s.status),
            std::string("korvqpsw-cli: stopped by ") + s.name +
                " before talking to the radio\\. Nothing was written into the radio\\.");
    }
}

TEST(Interruption, OnceTheRadioIsTalkedToASignalIsOnlyNoted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& s : kSignals) {
        SCOPED_TRACE(s.name);
        EXPECT_EXIT(
            {
                defaultSignals();
                catchInterruptions();
                stopBetweenExchanges();
                const int before = interruptingSignal();
                std::raise(s.signal);
                std::_Exit(before == 0 ? interruptingSignal() : 99);
            },
            ::testing::ExitedWithCode(s.signal), "");
    }
}

TEST(Interruption, ASignalTheCallerIgnoredStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            defaultSignals();
            std::signal(SIGTERM, SIG_IGN);
            catchInterruptions();
            std::raise(SIGTERM);
            std::raise(SIGINT);  // still caught
        },
        ::testing::ExitedWithCode(130), "stopped by SIGINT");
}
