// The journal's own rules, fed by hand: when an entry counts as written, what
// a read back may change, and what the questions over the whole journal say.

#include "WriteJournal.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <string_view>

using namespace korv;

namespace {

// Feeds a WriteJournal hand-made memory writes and checks the statuses, loose writes, summary
// answers and JSON that come out. An entry is planned, started, given writes and then finished or
// abandoned, and a read back may judge it afterwards. Writes noted between start and end belong to
// that entry, and writes noted at other times are loose. Two helpers keep the tests short: send
// notes a write and confirms it if asked, and journalOf builds a whole journal from a string of
// letters.
MemoryWrite eepromWrite(int offset, int size) {
    return {true, offset, QByteArray(size, '\x5a'), false};
}

// The first field tells the two memories apart: true for EEPROM, false for RAM. The size becomes
// that many filler bytes, so the write covers the addresses from the given one up to address +
// size - 1, and it starts out unconfirmed.
MemoryWrite ramWrite(int address, int size) {
    return {false, address, QByteArray(size, '\x5a'), false};
}

// Sends a write as RadioMemory does: noted first, confirmed once its echo is back.
void send(WriteJournal& journal, const MemoryWrite& write, bool reached) {
    journal.noteWrite(write);
    if (reached) journal.noteReached();
}

// A journal from a recipe, one letter a piece of it: loose writes that
// reached the radio (l) or not (u); entries written (W), partly written (P),
// with an unconfirmed then a confirmed write (M), planned (N), already held
// (A), verified (V) and not held (X).
WriteJournal journalOf(std::string_view recipe) {
    WriteJournal journal;
    int offset = 0;
    for (const char piece : recipe) {
        // The offset moves on for each letter, even those that send nothing, so no two writes in a
        // recipe share a place. M takes two: as the first letter it sends offset 1 unconfirmed and
        // then offset 0 confirmed.
        const MemoryWrite write = eepromWrite(offset++, 1);
        // No entry is under way at this point, because each earlier one was finished before its
        // turn ended, so the write lands among the loose ones.
        if (piece == 'l' || piece == 'u') {
            send(journal, write, piece == 'l');
            continue;
        }
        const int index =
            journal.plan(QString(QLatin1Char(piece)), QStringLiteral("a"), QStringLiteral("b"));
        if (piece == 'N') continue;
        if (piece == 'A') {
            journal.setAlreadyHeld(index);
            continue;
        }
        journal.start(index);
        if (piece == 'M') send(journal, eepromWrite(offset++, 1), false);
        // Only P leaves this write unconfirmed. For M it is the second write, and its confirmation
        // must not make up for the first.
        send(journal, write, piece != 'P');
        journal.finish();
        // V and X are first written in full like W, since a read back changes the status of
        // written entries only.
        if (piece == 'V' || piece == 'X') journal.setHeld(index, piece == 'V');
    }
    return journal;
}

}  // namespace

TEST(WriteJournalRules, AnEntryIsWrittenOnlyWhenEveryWriteReachedTheRadio) {
    struct Case {
        std::vector<bool> reached;
        bool cutOff;
        WriteStatus status;
    };
    // With no writes at all, the way the entry ends decides: finish gives Written, abandon gives
    // Partial. Being cut off also outweighs confirmed writes, so one confirmed write followed by
    // abandon is still Partial. The order of a lost confirmation makes no difference.
    const Case cases[] = {
        {{}, false, WriteStatus::Written},
        {{true, true}, false, WriteStatus::Written},
        {{true, false}, false, WriteStatus::Partial},
        {{false, true}, false, WriteStatus::Partial},
        {{false}, false, WriteStatus::Partial},
        {{true}, true, WriteStatus::Partial},
        {{}, true, WriteStatus::Partial},
    };
    for (const Case& c : cases) {
        WriteJournal journal;
        // This entry is planned but never started. It puts the tested one at index 1 and shows, by
        // staying Planned, that writes and endings touch only the entry under way.
        journal.plan(QStringLiteral("before"), QStringLiteral("1"), QStringLiteral("2"));
        const int index = journal.plan(QStringLiteral("txTimeoutSeconds"), QStringLiteral("60"),
                                       QStringLiteral("30"));
        ASSERT_EQ(index, 1);
        journal.start(index);
        for (std::size_t i = 0; i < c.reached.size(); ++i)
            send(journal, eepromWrite(static_cast<int>(i), 1), c.reached[i]);
        // Even when each write so far is confirmed, the entry counts as Partial until it is
        // finished, because more writes may follow.
        if (!c.reached.empty()) {
            EXPECT_EQ(journal.entries()[1].status, WriteStatus::Partial) << "while under way";
        }
        c.cutOff ? journal.abandon() : journal.finish();
        EXPECT_EQ(journal.entries()[1].status, c.status) << c.reached.size() << " writes";
        EXPECT_EQ(journal.entries()[0].status, WriteStatus::Planned);
        EXPECT_FALSE(journal.current().has_value());

        // What is sent after the entry ended is no part of it.
        send(journal, ramWrite(0x99, 1), true);
        EXPECT_EQ(journal.entries()[1].writes.size(), c.reached.size());
        EXPECT_EQ(journal.looseWrites().size(), 1u);
    }
}

TEST(WriteJournalRules, EndingWithNothingUnderWayChangesNothing) {
    // The one entry is planned but not started, so neither ending has an entry to act on.
    WriteJournal journal = journalOf("N");
    journal.finish();
    journal.abandon();
    EXPECT_EQ(journal.entries()[0].status, WriteStatus::Planned);
    EXPECT_FALSE(journal.current().has_value());
}

// noteReached names no address, so the journal has to pair it with the write noted just before.
// The second loose write and the entry's first write get no confirmation of their own, and the one
// that comes later must not be credited to either of them.
TEST(WriteJournalRules, AConfirmationIsForTheLastWriteSent) {
    WriteJournal journal;
    send(journal, eepromWrite(0, 2), true);
    send(journal, eepromWrite(2, 2), false);
    const int index =
        journal.plan(QStringLiteral("channels.1.tx"), QStringLiteral("a"), QStringLiteral("b"));
    journal.start(index);
    send(journal, ramWrite(0x7B, 3), false);
    send(journal, eepromWrite(0x56, 3), true);
    journal.finish();

    ASSERT_EQ(journal.looseWrites().size(), 2u);
    EXPECT_TRUE(journal.looseWrites()[0].reached);
    EXPECT_FALSE(journal.looseWrites()[1].reached);
    EXPECT_EQ(journal.looseWrites()[1].address, 2);
    const JournalEntry& entry = journal.entries()[0];
    ASSERT_EQ(entry.writes.size(), 2u);
    EXPECT_FALSE(entry.writes[0].reached);
    EXPECT_TRUE(entry.writes[1].reached);
}

TEST(WriteJournalRules, OnlyWhatReachedTheRadioCountsAsItsPlaces) {
    // The entry is filled directly, without a journal, so that confirmed and unconfirmed writes to
    // both memories stand side by side. Two bytes confirmed at 0x10 give 0x10 and 0x11, while the
    // unconfirmed 0x20 and 0x40 are left out. The argument picks EEPROM when true and RAM when
    // false.
    JournalEntry entry;
    entry.writes = {eepromWrite(0x10, 2), eepromWrite(0x20, 1), ramWrite(0x30, 3),
                    ramWrite(0x40, 1)};
    entry.writes[0].reached = true;
    entry.writes[2].reached = true;
    EXPECT_EQ(entry.reachedOffsets(true), (std::set<int>{0x10, 0x11}));
    EXPECT_EQ(entry.reachedOffsets(false), (std::set<int>{0x30, 0x31, 0x32}));
}

TEST(WriteJournalRules, AReadBackJudgesOnlyWhatWasWritten) {
    struct Case {
        char piece;  // as in journalOf
        WriteStatus held;
        WriteStatus notHeld;
    };
    // The latest read back wins, so a Verified entry can become NotHeld and the other way round.
    // Entries that are partly written, planned or already held keep their status whatever the read
    // back says.
    const Case cases[] = {
        {'W', WriteStatus::Verified, WriteStatus::NotHeld},
        {'V', WriteStatus::Verified, WriteStatus::NotHeld},
        {'X', WriteStatus::Verified, WriteStatus::NotHeld},
        {'P', WriteStatus::Partial, WriteStatus::Partial},
        {'N', WriteStatus::Planned, WriteStatus::Planned},
        {'A', WriteStatus::AlreadyHeld, WriteStatus::AlreadyHeld},
    };
    for (const Case& c : cases) {
        for (const bool held : {true, false}) {
            // The view is given a length of 1 because a single char has no terminating zero after
            // it.
            WriteJournal journal = journalOf(std::string_view(&c.piece, 1));
            journal.setHeld(0, held);
            EXPECT_EQ(journal.entries()[0].status, held ? c.held : c.notHeld) << c.piece << held;
        }
    }
}

TEST(WriteJournalRules, OnlyAPlannedEntryCanBeFoundAlreadyHeld) {
    const std::pair<char, WriteStatus> cases[] = {
        {'N', WriteStatus::AlreadyHeld}, {'W', WriteStatus::Written}, {'P', WriteStatus::Partial},
        {'V', WriteStatus::Verified},    {'X', WriteStatus::NotHeld},
    };
    // Once an entry has been written, wholly or in part, the call is ignored, so it cannot hide
    // that something was sent.
    for (const auto& [piece, status] : cases) {
        WriteJournal journal = journalOf(std::string_view(&piece, 1));
        journal.setAlreadyHeld(0);
        EXPECT_EQ(journal.entries()[0].status, status) << piece;
    }
}

// Loose writes and entries count together. anySent needs one write noted, anyReached one write
// confirmed. complete needs each loose write confirmed and each entry Written, Verified or
// AlreadyHeld, which also makes an empty journal complete.
TEST(WriteJournalRules, WhatTheWholeJournalSays) {
    struct Case {
        std::string_view recipe;
        bool anyReached;
        bool anySent;
        bool complete;
    };
    // P was sent but never confirmed, so only anySent holds. M got one write through, so
    // anyReached holds too, yet its entry is Partial and the journal is not complete. In "Wu" the
    // lost loose write spoils a fully written entry, and X shows that a failed read back does the
    // same although its write was confirmed.
    const Case cases[] = {
        {"", false, false, true},  {"l", true, true, true},   {"u", false, true, false},
        {"ul", true, true, false}, {"lu", true, true, false}, {"W", true, true, true},
        {"P", false, true, false}, {"M", true, true, false},  {"N", false, false, false},
        {"A", false, false, true}, {"V", true, true, true},   {"X", true, true, false},
        {"NW", true, true, false}, {"WN", true, true, false}, {"AW", true, true, true},
        {"PW", true, true, false}, {"Wu", true, true, false}, {"Nu", false, true, false},
    };
    for (const Case& c : cases) {
        const WriteJournal journal = journalOf(c.recipe);
        EXPECT_EQ(journal.anyReached(), c.anyReached) << c.recipe;
        EXPECT_EQ(journal.anySent(), c.anySent) << c.recipe;
        EXPECT_EQ(journal.complete(), c.complete) << c.recipe;
    }
}

TEST(WriteJournalRules, EveryEntryIsInTheJsonWithOnlyThePlacesItReached) {
    WriteJournal journal;
    const int eeprom =
        journal.plan(QStringLiteral("channels.1.tx"), QStringLiteral("a"), QStringLiteral("b"));
    const int ram = journal.plan(QStringLiteral("Alignment: Audio PA Gain"), QStringLiteral("1"),
                                 QStringLiteral("2"));
    // Never started, so it has no places to report, but it must still appear in the array as
    // planned.
    journal.plan(QStringLiteral("txTimeoutSeconds"), QStringLiteral("60"), QStringLiteral("30"));
    journal.start(eeprom);
    send(journal, eepromWrite(0x56, 2), true);
    journal.finish();
    journal.start(ram);
    send(journal, ramWrite(0x7B, 1), true);
    journal.finish();

    const QJsonArray json = journal.toJson();
    ASSERT_EQ(json.size(), 3);
    const QJsonObject first = json.at(0).toObject();
    // A write of 2 bytes at 0x56 is listed byte by byte. A kind of memory without confirmed places
    // has no field at all, not an empty array.
    EXPECT_EQ(first.value(QStringLiteral("eepromOffsets")).toArray(), (QJsonArray{0x56, 0x57}));
    EXPECT_FALSE(first.contains(QStringLiteral("ramAddresses")));
    const QJsonObject second = json.at(1).toObject();
    EXPECT_EQ(second.value(QStringLiteral("ramAddresses")).toArray(), QJsonArray{0x7B});
    EXPECT_FALSE(second.contains(QStringLiteral("eepromOffsets")));
    const QJsonObject third = json.at(2).toObject();
    EXPECT_EQ(third.value(QStringLiteral("name")).toString(), QStringLiteral("txTimeoutSeconds"));
    EXPECT_EQ(third.value(QStringLiteral("status")).toString(), QStringLiteral("planned"));
    EXPECT_FALSE(third.contains(QStringLiteral("eepromOffsets")));
    EXPECT_FALSE(third.contains(QStringLiteral("ramAddresses")));
}

// A change cut off keeps every place it sent to: those the radio confirmed,
// and apart from them those whose echo never came back whole.
TEST(WriteJournalRules, TheJsonTellsThePlacesSentButNotConfirmedApart) {
    struct Case {
        const char* name;
        std::vector<std::pair<MemoryWrite, bool>> sent;  // each write and whether it reached
        QJsonObject places;                              // the entry's place fields
    };
    // Each write is spread into its single places, so 8 bytes at 286 give 286 to 293. In the last
    // case 86 to 88 are confirmed and then 88 and 89 are sent without an echo: 88 stays with the
    // confirmed places because it got there once, and only 89 is listed as unconfirmed.
    const Case cases[] = {
        {"a slider step cut before its second live byte",
         {{eepromWrite(286, 8), true}, {ramWrite(135, 1), true}, {ramWrite(158, 1), false}},
         {{QStringLiteral("eepromOffsets"), QJsonArray{286, 287, 288, 289, 290, 291, 292, 293}},
          {QStringLiteral("ramAddresses"), QJsonArray{135}},
          {QStringLiteral("unconfirmedRamAddresses"), QJsonArray{158}}}},
        {"an EEPROM block whose echo was lost",
         {{eepromWrite(137, 3), false}},
         {{QStringLiteral("unconfirmedEepromOffsets"), QJsonArray{137, 138, 139}}}},
        {"a block sent again: its first copy reached the radio",
         {{eepromWrite(86, 3), true}, {eepromWrite(88, 2), false}, {ramWrite(153, 1), false}},
         {{QStringLiteral("eepromOffsets"), QJsonArray{86, 87, 88}},
          {QStringLiteral("unconfirmedEepromOffsets"), QJsonArray{89}},
          {QStringLiteral("unconfirmedRamAddresses"), QJsonArray{153}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteJournal journal;
        journal.start(journal.plan(QStringLiteral("Alignment: Audio PA Gain"), QStringLiteral("10"),
                                   QStringLiteral("12")));
        for (const auto& [write, reached] : c.sent) send(journal, write, reached);
        journal.abandon();
        QJsonObject entry = journal.toJson().at(0).toObject();
        // With the fields common to all entries taken out, the comparison below covers the place
        // fields alone. An extra or missing one fails it, so the cases need not list what should
        // be absent.
        for (const char* kept : {"name", "from", "to", "status"}) {
            EXPECT_TRUE(entry.contains(QLatin1String(kept))) << kept;
            entry.remove(QLatin1String(kept));
        }
        EXPECT_EQ(entry, c.places);
    }
}
