// The command line's account of a write journal: one true line for each
// change, and the blocks and RAM written outside a change by their places.

#include "JournalReport.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;

namespace {

// Builds write journals by hand and compares the report's lines with the exact text expected. A
// journal comes either from oneChange, which plans, starts and ends one change around a list of
// writes, or from bare calls to send, whose writes belong to no change. What a line says depends
// on three things the cases vary: which writes were confirmed, what was set as held afterwards,
// and whether the change was finished or abandoned.
const QString kChange = QStringLiteral("channels.1.tx: 146.52000 -> 150.01250");

// Sends a write as RadioMemory does: noted first, confirmed once its echo is back.
void send(WriteJournal& journal, bool eeprom, int address, int size, bool reached) {
    // The bytes are filler: the expected lines depend on the address and the size alone.
    journal.noteWrite({eeprom, address, QByteArray(size, '\x5a'), false});
    if (reached) journal.noteReached();
}

struct Sent {
    bool eeprom;
    int address;
    int size;
    bool reached;
};

// A journal of the one change, its writes sent and then ended as told.
WriteJournal oneChange(const std::vector<Sent>& writes, bool cutOff = false) {
    WriteJournal journal;
    const int index = journal.plan(QStringLiteral("channels.1.tx"), QStringLiteral("146.52000"),
                                   QStringLiteral("150.01250"));
    journal.start(index);
    for (const Sent& write : writes)
        send(journal, write.eeprom, write.address, write.size, write.reached);
    // The two ends are told apart: a change whose only write was confirmed is still partly written
    // when it was abandoned.
    cutOff ? journal.abandon() : journal.finish();
    return journal;
}

}  // namespace

TEST(JournalReport, NothingSentIsToldAsSuch) {
    WriteJournal journal;
    journal.plan(QStringLiteral("channels.1.tx"), QStringLiteral("146.52000"),
                 QStringLiteral("150.01250"));
    EXPECT_EQ(journalReport(journal),
              QStringList{QStringLiteral("Nothing was written into the radio.")});
    // A write cut before its end went on the line is not in the radio.
    journal.noteWrite({false, 0x99, QByteArray(1, '\x5a'), false, true});
    // One noted write, even a cut one, is enough to replace the single "Nothing was written" line
    // by a line for the planned change.
    EXPECT_EQ(journalReport(journal), QStringList{QStringLiteral("not written: ") + kChange});
    // The same address again, this time sent whole but without an echo. 0x99 is 153, and as the
    // change was never started the write gets a line of its own.
    send(journal, false, 0x99, 1, false);
    EXPECT_EQ(journalReport(journal),
              (QStringList{QStringLiteral("not written: ") + kChange,
                           QStringLiteral("sent but not confirmed by the radio: RAM 153")}));
}

TEST(JournalReport, EachChangeIsToldByWhatBecameOfIt) {
    WriteJournal held = oneChange({{true, 0x56, 3, true}});
    held.setHeld(0, true);
    WriteJournal notHeld = oneChange({{true, 0x56, 3, true}});
    notHeld.setHeld(0, false);
    WriteJournal alreadyHeld;
    // This change is planned but never started, so the write sent next lies outside it and cannot
    // turn it into a written one.
    alreadyHeld.setAlreadyHeld(alreadyHeld.plan(
        QStringLiteral("channels.1.tx"), QStringLiteral("146.52000"), QStringLiteral("150.01250")));
    send(alreadyHeld, true, 0, 1, true);

    const std::pair<const WriteJournal*, QString> cases[] = {
        {&held, QStringLiteral("written into the radio: ") + kChange},
        {&notHeld, QStringLiteral("written, but the radio does not hold it: ") + kChange},
        {&alreadyHeld, QStringLiteral("already held by the radio, not written: ") + kChange},
    };
    // Only the first line is compared, since alreadyHeld has a further one for its write outside
    // the change.
    for (const auto& [journal, line] : cases) EXPECT_EQ(journalReport(*journal).value(0), line);
}

TEST(JournalReport, APartlyWrittenChangeTellsWhatReachedTheRadioAndWhatMayHave) {
    struct Case {
        std::vector<Sent> writes;
        bool cutOff;
        QString detail;
    };
    // 0x56 is 86, so three bytes there are offsets 86-88, and 0x7B is RAM 123. The last case
    // splits the same field over two writes, of which only the first two bytes were confirmed.
    const Case cases[] = {
        {{{true, 0x56, 3, true}, {false, 0x7B, 1, false}},
         false,
         QStringLiteral(
             "reached the radio: TxFreq (offsets 86-88); sent but not confirmed: RAM 123")},
        {{{true, 0x56, 3, false}},
         false,
         QStringLiteral(
             "reached the radio: nothing; sent but not confirmed: TxFreq (offsets 86-88)")},
        {{{false, 0x7B, 3, true}}, true, QStringLiteral("reached the radio: RAM 123-125")},
        {{{true, 0x56, 2, true}, {false, 0x7B, 2, true}, {true, 0x58, 1, false}},
         false,
         QStringLiteral("reached the radio: TxFreq (offsets 86-87), RAM 123-124; "
                        "sent but not confirmed: TxFreq (offset 88)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(journalReport(oneChange(c.writes, c.cutOff)),
                  QStringList{QStringLiteral("partly written: %1 (%2)").arg(kChange, c.detail)});
    }
}

TEST(JournalReport, BlocksOutsideAChangeAreToldByTheirOffsets) {
    WriteJournal journal;
    send(journal, true, 0, 2, true);
    send(journal, true, 1, 1, false);  // sent again, lost: it reached the radio before
    send(journal, true, 5, 1, false);
    send(journal, true, 9, 1, true);
    send(journal, false, 0x99, 1, true);  // RAM outside a change, by its address
    send(journal, false, 0x9E, 1, false);
    // Offset 0 was confirmed but is in the list of those not held, so it moves to the second line.
    // Offset 7 is in that list too but was never sent, so it is not told at all.
    EXPECT_EQ(
        journalReport(journal, {0, 7}),
        (QStringList{QStringLiteral("written into the radio: offsets 1, 9, RAM 153"),
                     QStringLiteral("sent, but the radio does not hold them: offsets 0"),
                     QStringLiteral("sent but not confirmed by the radio: offsets 5, RAM 158")}));
    // With 0, 1 and 9 all not held, no offset is left in the first line, and the neighbours 0 and
    // 1 are joined to a run.
    EXPECT_EQ(
        journalReport(journal, {0, 1, 9}),
        (QStringList{QStringLiteral("written into the radio: RAM 153"),
                     QStringLiteral("sent, but the radio does not hold them: offsets 0-1, 9"),
                     QStringLiteral("sent but not confirmed by the radio: offsets 5, RAM 158")}));
}
