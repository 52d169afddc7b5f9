// The command line's progress display in virtual time: what a terminal, a
// log file and --quiet get, and how often.

#include "FakeClock.h"
#include "Progress.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;

namespace {

using Form = Progress::Form;
using Count = Progress::Count;

// A progress display on a virtual clock whose output is kept.
struct Shown {
    explicit Shown(Form form)
        : progress(clock, form,
                   [this](const QByteArray& bytes) { out += QString::fromLatin1(bytes); }) {}
    // Complete lines written so far.
    QStringList lines() const {
        QStringList all = out.split(QLatin1Char('\n'));
        all.removeLast();
        return all;
    }
    korv::testing::FakeClock clock;
    QString out;
    Progress progress;
};

}  // namespace

TEST(Progress, TheFormFollowsQuietAndTheTerminal) {
    EXPECT_EQ(Progress::formFor(false, true), Form::Bar);
    EXPECT_EQ(Progress::formFor(false, false), Form::Lines);
    EXPECT_EQ(Progress::formFor(true, true), Form::Quiet);
    EXPECT_EQ(Progress::formFor(true, false), Form::Quiet);
}

TEST(Progress, TheStatusSaysWhatIsGoingOnAndHowFar) {
    struct Case {
        const char* what;
        int total;
        Count count;
        int exchanges;
        int blocks;
        qint64 elapsedMs;
        const char* status;
    };
    const Case cases[] = {
        {"connecting to the radio", 0, Count::Exchanges, 0, 0, 400, "connecting to the radio ..."},
        // The exchange under way is not counted as done.
        {"reading the radio", 4, Count::Exchanges, 1, 0, 0, "reading the radio ... 0%"},
        {"reading the radio", 4, Count::Exchanges, 3, 0, 2500, "reading the radio ... 50% (2 s)"},
        // Retries never make it look finished.
        {"reading the radio", 4, Count::Exchanges, 9, 0, 0, "reading the radio ... 99%"},
        {"writing", 40, Count::Blocks, 30, 12, 61000, "writing 12 of 40 blocks (61 s)"},
        {"writing", 1, Count::Blocks, 1, 0, 0, "writing 0 of 1 block"},
        {"programming channel 2", 0, Count::Blocks, 5, 1, 0,
         "programming channel 2, 1 block written"},
        {"programming channel 2", 0, Count::Blocks, 5, 3, 0,
         "programming channel 2, 3 blocks written"},
    };
    for (const Case& c : cases) {
        Shown shown(Form::Quiet);
        shown.progress.begin(QLatin1String(c.what), c.total, c.count);
        for (int i = 0; i < c.exchanges; ++i) shown.progress.exchangeStarted();
        for (int i = 0; i < c.blocks; ++i) shown.progress.blockWritten();
        shown.clock.advance(c.elapsedMs);
        EXPECT_EQ(shown.progress.status(), QLatin1String(c.status));
    }
}

// In a log: a line when a phase begins, then one every 5 s while the link
// waits, however often it calls in.
TEST(Progress, ALogGetsALineAtEachPhaseAndEveryFiveSeconds) {
    Shown shown(Form::Lines);
    shown.progress.begin(QStringLiteral("connecting to the radio"));
    std::vector<qint64> printedAt{0};
    qsizetype lines = 1;
    for (int poll = 0; poll < 2000; ++poll) {  // 12 s of 6 ms polls
        shown.clock.advance(6);
        shown.progress.tick();
        if (shown.lines().size() > lines) {
            lines = shown.lines().size();
            printedAt.push_back(shown.clock.nowMs());
        }
    }
    EXPECT_EQ(printedAt, (std::vector<qint64>{0, 5004, 10008}));
    EXPECT_EQ(shown.lines().value(1),
              QStringLiteral("korvqpsw-cli: connecting to the radio ... (5 s)"));
    EXPECT_FALSE(shown.out.contains(QLatin1Char('\r')));

    // A new phase is told at once, even a moment after the last line.
    shown.clock.advance(10);
    shown.progress.begin(QStringLiteral("reading the radio"), 4);
    EXPECT_EQ(shown.lines().constLast(), QStringLiteral("korvqpsw-cli: reading the radio ... 0%"));
    // A message counts as a line: the next progress line is 5 s after it.
    shown.clock.advance(4000);
    shown.progress.message(QStringLiteral("a message"));
    shown.clock.advance(4000);
    shown.progress.tick();
    EXPECT_EQ(shown.lines().constLast(), QStringLiteral("korvqpsw-cli: a message"));
    shown.clock.advance(1000);
    shown.progress.tick();
    EXPECT_EQ(shown.lines().constLast(),
              QStringLiteral("korvqpsw-cli: reading the radio ... 0% (9 s)"));
}

// On a terminal: one line redrawn in place, at most four times a second, and
// ended before any message so that the message stands on a line of its own.
TEST(Progress, ATerminalGetsOneBarRedrawnInPlace) {
    Shown shown(Form::Bar);
    shown.progress.begin(QStringLiteral("writing"), 100, Count::Blocks);
    EXPECT_EQ(shown.out, QStringLiteral("\rkorvqpsw-cli: writing 0 of 100 blocks"));

    // A block every 10 ms for a second: the bar follows at most every 250 ms.
    int redraws = 0;
    for (int block = 0; block < 100; ++block) {
        shown.clock.advance(10);
        const qsizetype before = shown.out.size();
        shown.progress.blockWritten();
        if (shown.out.size() > before) ++redraws;
    }
    EXPECT_EQ(redraws, 4);
    EXPECT_FALSE(shown.out.contains(QLatin1Char('\n')));
    const QString longer = QStringLiteral("writing 100 of 100 blocks (1 s)");
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("\rkorvqpsw-cli: ") + longer))
        << shown.out.toStdString();

    // A shorter text blanks out the rest of the longer one.
    shown.out.clear();
    shown.progress.begin(QStringLiteral("checking"));
    const QString shorter = QStringLiteral("checking ...");
    EXPECT_EQ(shown.out, QStringLiteral("\rkorvqpsw-cli: ") + shorter +
                             QString(longer.size() - shorter.size(), QLatin1Char(' ')));

    shown.out.clear();
    shown.progress.message(QStringLiteral("the radio did not take it"));
    EXPECT_EQ(shown.out, QStringLiteral("\nkorvqpsw-cli: the radio did not take it\n"));
    // Drawn again afterwards on a fresh line; ended once more when done.
    shown.out.clear();
    shown.clock.advance(1000);
    shown.progress.tick();
    shown.progress.endLine();
    shown.progress.endLine();
    EXPECT_EQ(shown.out, QStringLiteral("\rkorvqpsw-cli: checking ... (1 s)\n"));
}

TEST(Progress, QuietShowsTheMessagesOnly) {
    Shown shown(Form::Quiet);
    shown.progress.begin(QStringLiteral("reading the radio"), 4);
    for (int poll = 0; poll < 3000; ++poll) {
        shown.clock.advance(6);
        shown.progress.tick();
        if (poll % 500 == 0) shown.progress.exchangeStarted();
    }
    shown.progress.endLine();
    EXPECT_TRUE(shown.out.isEmpty()) << shown.out.toStdString();
    shown.progress.message(QStringLiteral("the radio's memory could not be read in full"));
    EXPECT_EQ(shown.out,
              QStringLiteral("korvqpsw-cli: the radio's memory could not be read in full\n"));
}
