// SIGINT and SIGTERM while the window runs: each reaches the stop routine
// from the event loop, a signal the program was started to ignore stays
// ignored, and once the handlers go the signals act as before and the pipe
// they used is closed.

#include "StopSignals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <csignal>
#include <set>

using namespace korv;

namespace {

using Handler = void (*)(int);

Handler handlerOf(int signal) {
    struct sigaction now {};
    EXPECT_EQ(sigaction(signal, nullptr, &now), 0);
    return now.sa_handler;
}

bool isOpen(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) != -1;
}

std::set<int> openDescriptors() {
    std::set<int> open;
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        if (isOpen(descriptor)) open.insert(descriptor);
    }
    return open;
}

// Sets a signal's handler for the life of the object.
class HandlerScope {
public:
    HandlerScope(int signal, Handler handler)
        : signal_(signal), before_(std::signal(signal, handler)) {}
    ~HandlerScope() { std::signal(signal_, before_); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    int signal_;
    Handler before_;
};

}  // namespace

TEST(StopSignals, EachSignalReachesTheStopFromTheEventLoop) {
    const HandlerScope intDefault(SIGINT, SIG_DFL);
    const HandlerScope termDefault(SIGTERM, SIG_DFL);
    std::vector<int> stops;
    const StopSignals handlers([&](int signal) { stops.push_back(signal); });
    // Raised without a handler of ours, either would end this test program.
    ASSERT_NE(handlerOf(SIGINT), SIG_DFL);
    ASSERT_NE(handlerOf(SIGTERM), SIG_DFL);

    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(stops.empty());  // the handler itself does nothing more
    QCoreApplication::processEvents();
    EXPECT_EQ(stops, (std::vector<int>{SIGTERM, SIGINT}));
    EXPECT_EQ(StopSignals::exitStatus(SIGINT), 130);
    EXPECT_EQ(StopSignals::exitStatus(SIGTERM), 143);
}

// A job started in the background of a script ignores SIGINT: it keeps
// ignoring it, while SIGTERM still stops it.
TEST(StopSignals, ASignalTheProgramWasStartedToIgnoreStaysIgnored) {
    const HandlerScope intIgnored(SIGINT, SIG_IGN);
    const HandlerScope termDefault(SIGTERM, SIG_DFL);
    {
        const StopSignals handlers([](int) {});
        EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
    }
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
}

TEST(StopSignals, GoneTheyLeaveTheSignalsAsTheyWereAndThePipeClosed) {
    const HandlerScope intDefault(SIGINT, SIG_DFL);
    const HandlerScope termDefault(SIGTERM, SIG_DFL);
    const std::set<int> before = openDescriptors();
    std::set<int> made;
    {
        const StopSignals handlers([](int) {});
        for (const int descriptor : openDescriptors()) {
            if (!before.contains(descriptor)) made.insert(descriptor);
        }
    }
    EXPECT_EQ(made.size(), 2U);  // the pipe's two ends
    for (const int descriptor : made) EXPECT_FALSE(isOpen(descriptor)) << descriptor;
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
}
