// The window's record keeping on its own, without the window: changes whose
// work notes its writes as the radio's memory commands do. Which changes
// become one record and when, the order they are kept in, a change cut off
// while under way, and what is told to the window once a change has ended.

#include "AppFixture.h"
#include "ConfigHome.h"
#include "ProgrammingHistory.h"
#include "WindowHistory.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct HistoryFixture {
    ConfigHome home;  // every record goes here
    AppFixture app;
    WindowHistory history{app.context};

    HistoryFixture() { history.setUnit(QStringLiteral("KRV-VHF"), QStringLiteral("4711")); }

    // A change's work: one EEPROM byte at `offset`, sent and echoed, as the
    // memory commands note it.
    ChangeWork writing(int offset) {
        return [this, offset] {
            WriteJournal* journal = app.context.memory.journal;
            EXPECT_TRUE(journal) << "the write at " << offset << " is not gathered";
            if (!journal) return;
            journal->noteWrite({true, offset, QByteArray(1, '\x01'), false});
            journal->noteReached();
        };
    }
    std::vector<ProgrammingRecord> records() const {
        const ProgrammingHistory kept = readHistory();
        EXPECT_TRUE(kept.problems.isEmpty()) << kept.problems.join(' ').toStdString();
        return kept.records;
    }
    // Each record as "action: from -> to (status) [offsets]".
    QStringList recordLines() const {
        QStringList lines;
        for (const ProgrammingRecord& record : records()) {
            EXPECT_EQ(record.entries.size(), 1) << record.action.toStdString();
            const QJsonObject entry = record.entries.first().toObject();
            QStringList offsets;
            for (const QJsonValue offset : entry.value(QStringLiteral("eepromOffsets")).toArray())
                offsets << QString::number(offset.toInt());
            lines << QStringLiteral("%1: %2 -> %3 (%4) [%5]")
                         .arg(record.action, entry.value(QStringLiteral("from")).toString(),
                              entry.value(QStringLiteral("to")).toString(),
                              entry.value(QStringLiteral("status")).toString(),
                              offsets.join(QLatin1Char(' ')));
        }
        return lines;
    }
};

// Audio PA Gain moved from 10 to `to`.
PageChange gain(const QString& to) {
    return {QStringLiteral("Alignment"), QStringLiteral("Audio PA Gain"), QStringLiteral("10"), to};
}

}  // namespace

// Steps of one control are gathered into one record; a step of another
// control, or any other change, keeps the steps before it first.
TEST(WindowHistory, StepsOfOneControlAreOneRecordUntilAnotherChangeComes) {
    struct Case {
        const char* name;
        PageChange second;
        bool secondIsStep;
        QStringList keptAtOnce;  // the records right after the second change
        QStringList settled;     // and once everything has settled
    };
    const QString gain12 =
        QStringLiteral("Alignment page: Audio PA Gain: 10 -> 12 (written) [1 2]");
    const QString gain11 = QStringLiteral("Alignment page: Audio PA Gain: 10 -> 11 (written) [1]");
    const Case cases[] = {
        {"the same control",
         {QStringLiteral("Alignment"), QStringLiteral("Audio PA Gain"), QStringLiteral("11"),
          QStringLiteral("12")},
         true,
         {},
         {gain12}},
        {"another control of the page",
         {QStringLiteral("Alignment"), QStringLiteral("TX Low Power"), QStringLiteral("10"),
          QStringLiteral("12")},
         true,
         {gain11},
         {gain11, QStringLiteral("Alignment page: TX Low Power: 10 -> 12 (written) [2]")}},
        {"a control of its name on another page",
         {QStringLiteral("Settings"), QStringLiteral("Audio PA Gain"), QStringLiteral("10"),
          QStringLiteral("12")},
         true,
         {gain11},
         {gain11, QStringLiteral("Settings page: Audio PA Gain: 10 -> 12 (written) [2]")}},
        {"a change settled at once",
         {QStringLiteral("Frequency"), QStringLiteral("channel 1 TX"), QStringLiteral("10"),
          QStringLiteral("12")},
         false,
         {gain11, QStringLiteral("Frequency page: channel 1 TX: 10 -> 12 (written) [2]")},
         {gain11, QStringLiteral("Frequency page: channel 1 TX: 10 -> 12 (written) [2]")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryFixture f;
        f.history.step(gain(QStringLiteral("11")), f.writing(1));
        if (c.secondIsStep) {
            f.history.step(c.second, f.writing(2));
        } else {
            f.history.change(c.second, f.writing(2));
        }
        EXPECT_EQ(f.recordLines(), c.keptAtOnce);
        f.history.settle();
        EXPECT_EQ(f.recordLines(), c.settled);
    }
}

// A restore keeps a value still moving before its own writes begin.
TEST(WindowHistory, ARestoreKeepsTheStepsBeforeItFirst) {
    HistoryFixture f;
    WriteJournal outside;  // a journal of the caller's, for writes outside the restore
    f.app.context.memory.journal = &outside;
    f.history.step(gain(QStringLiteral("11")), f.writing(1));
    f.history.restoreWriting({QStringLiteral("Restore EE"), QStringLiteral("shop.cfg"),
                              QStringLiteral("backup.cfg"), QStringLiteral("shop.cfg")},
                             QStringLiteral("/backups/backup.cfg"));
    EXPECT_TRUE(f.history.changing());
    f.writing(0)();
    f.history.restoreEnded({}, true);

    EXPECT_EQ(
        f.recordLines(),
        (QStringList{
            QStringLiteral("Alignment page: Audio PA Gain: 10 -> 11 (written) [1]"),
            QStringLiteral("Restore EE page: shop.cfg: backup.cfg -> shop.cfg (verified) [0]"),
        }));
    EXPECT_EQ(f.records().back().backup, QStringLiteral("/backups/backup.cfg"));
    // The writes after the restore are the caller's again.
    EXPECT_FALSE(f.history.changing());
    EXPECT_EQ(f.app.context.memory.journal, &outside);
    EXPECT_TRUE(outside.looseWrites().empty());
}

// A value moved step by step is kept once it has been still for a moment,
// never while an exchange is under way, and then the history sleeps.
TEST(WindowHistory, AStepIsKeptOnceStillAndOutsideAnExchange) {
    HistoryFixture f;
    FakeClock& clock = f.app.radio.clock;
    f.history.step(gain(QStringLiteral("11")), f.writing(1));
    clock.runFor(WindowHistory::kStillMs - 1);
    f.history.step(gain(QStringLiteral("12")), f.writing(2));  // the count starts again
    clock.runFor(WindowHistory::kStillMs - 1);
    EXPECT_TRUE(f.records().empty());
    {
        const BusyScope exchange(f.app.context.session);
        clock.runFor(WindowHistory::kStillMs);
        EXPECT_TRUE(f.records().empty());
    }
    clock.runFor(WindowHistory::kStillMs);
    EXPECT_EQ(
        f.recordLines(),
        QStringList{QStringLiteral("Alignment page: Audio PA Gain: 10 -> 12 (written) [1 2]")});

    // Nothing is left waiting: no tick wakes the program any more.
    const int ticks = clock.ticksFired();
    clock.runFor(10 * WindowHistory::kStillMs);
    EXPECT_EQ(clock.ticksFired(), ticks);
}

// The window hears once that a change has ended, with its writes all
// gathered: a change made within another's work is part of the outer one.
TEST(WindowHistory, TheEndOfAChangeIsToldOnceItsWritesAreAllGathered) {
    HistoryFixture f;
    f.history.change(gain(QStringLiteral("11")), f.writing(1));  // nobody listens yet

    int told = 0;
    f.history.changeEnded = [&] {
        ++told;
        EXPECT_FALSE(f.history.changing());
    };
    const PageChange outer{QStringLiteral("Frequency"), QStringLiteral("channel 1 TX"),
                           QStringLiteral("146.52000"), QStringLiteral("150.01250")};
    f.history.change(outer, [&] {
        f.history.change(gain(QStringLiteral("12")), f.writing(2));
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(f.history.changing());
        f.writing(3)();
    });
    EXPECT_EQ(told, 1);
    f.history.step(gain(QStringLiteral("13")), f.writing(4));
    EXPECT_EQ(told, 2);
    f.history.restoreWriting({QStringLiteral("Restore EE"), QStringLiteral("shop.cfg"),
                              QStringLiteral("backup.cfg"), QStringLiteral("shop.cfg")},
                             {});
    EXPECT_EQ(told, 2);
    f.history.restoreEnded(QStringLiteral("done"), std::nullopt);
    EXPECT_EQ(told, 3);
}

// Cut off while under way, a change is kept at once as it stands, and only
// once; with no change under way the session's own note is the note.
TEST(WindowHistory, AChangeCutOffIsKeptOnceAsItStands) {
    HistoryFixture f;
    f.app.context.session.ChangeInProgress = QStringLiteral("restore the file again");
    EXPECT_EQ(f.history.cutOffNote(CutCause::LinkFailed), QStringLiteral("restore the file again"));
    EXPECT_EQ(f.history.cutOff(CutCause::LinkFailed), QStringLiteral("restore the file again"));
    EXPECT_TRUE(f.records().empty());

    QString note;
    const PageChange change{QStringLiteral("Frequency"), QStringLiteral("channel 1 TX"),
                            QStringLiteral("146.52000"), QStringLiteral("150.01250")};
    f.history.change(change, [&] {
        f.writing(86)();
        note = f.history.cutOff(CutCause::WindowClosed);
        EXPECT_EQ(f.records().size(), 1U);
        f.writing(87)();  // the program would be gone by now
    });
    EXPECT_TRUE(note.contains(QStringLiteral("The window was closed"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("EEPROM offsets 86."))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("restore the file again"))) << note.toStdString();
    const auto records = f.records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].result, QStringLiteral("cut off: the window was closed"));
    ASSERT_EQ(records[0].entries.size(), 1);
    const QJsonObject entry = records[0].entries.first().toObject();
    EXPECT_EQ(entry.value(QStringLiteral("status")).toString(), QStringLiteral("partly written"));
    // Cut off before its work was done, it is kept with the value it was being given.
    EXPECT_EQ(entry.value(QStringLiteral("to")).toString(), QStringLiteral("150.01250"));
    EXPECT_EQ(entry.value(QStringLiteral("eepromOffsets")).toArray(), QJsonArray{86});
}
