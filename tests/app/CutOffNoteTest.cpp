// The note for a change cut off half-way, made from its journal's writes:
// which EEPROM offsets and RAM addresses it tells as written, which as
// unsure, and runs.

#include "CutOffNote.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace korv;

namespace {

struct Sent {
    bool eeprom;
    int address;
    int size;
    bool reached;
};

// The note's paragraphs for a cut-off change whose writes were `sent`.
QStringList noteFor(const std::vector<Sent>& sent) {
    WriteJournal journal;
    for (const Sent& write : sent) {
        journal.noteWrite({write.eeprom, write.address, QByteArray(write.size, '\x11'), false});
        if (write.reached) journal.noteReached();
    }
    const CutOffChange change{QStringLiteral("Frequency"),
                              QStringLiteral("channel 1 TX"),
                              QStringLiteral("146.52000"),
                              {}};
    return cutOffNote(CutCause::LinkFailed, change, journal).split(QStringLiteral("\n\n"));
}

const QString kNothing = QStringLiteral("Nothing of it was written into the radio's memory.");

QString written(const QString& places) {
    return QStringLiteral("Written into the radio's memory: %1.").arg(places);
}

QString unsure(const QString& places) {
    return QStringLiteral(
               "Sent, but not confirmed by the radio, which may or may not hold them: %1.")
        .arg(places);
}

}  // namespace

TEST(CutOffNote, OffsetsAreToldAsRuns) {
    const std::pair<std::set<int>, QString> cases[] = {
        {{}, QString()},
        {{5}, QStringLiteral("5")},
        {{5, 6, 7}, QStringLiteral("5-7")},
        {{1, 2, 4}, QStringLiteral("1-2, 4")},
        {{1, 3}, QStringLiteral("1, 3")},
        {{86, 87, 88, 134, 135, 136, 337}, QStringLiteral("86-88, 134-136, 337")},
    };
    for (const auto& [offsets, text] : cases) EXPECT_EQ(offsetRunsText(offsets), text);
}

TEST(CutOffNote, TellsTheOffsetsAndAddressesByWhetherTheRadioConfirmedThem) {
    struct Case {
        std::vector<Sent> sent;
        QStringList told;  // the note's paragraphs about the radio's memory
    };
    const Case cases[] = {
        {{}, {kNothing}},
        {{{true, 86, 3, true}}, {written(QStringLiteral("EEPROM offsets 86-88"))}},
        {{{true, 90, 1, false}}, {unsure(QStringLiteral("EEPROM offsets 90"))}},
        // A block sent again whose echo was lost still reached the radio the first time.
        {{{true, 86, 3, true}, {true, 88, 3, false}},
         {written(QStringLiteral("EEPROM offsets 86-88")),
          unsure(QStringLiteral("EEPROM offsets 89-90"))}},
        // A live value acts at once: its RAM is named as the EEPROM is.
        {{{false, 0x7B, 3, true}, {false, 0x7E, 1, false}},
         {written(QStringLiteral("RAM addresses 123-125")),
          unsure(QStringLiteral("RAM addresses 126"))}},
        {{{true, 286, 8, true}, {false, 135, 1, true}, {false, 158, 1, false}},
         {written(QStringLiteral("EEPROM offsets 286-293; RAM addresses 135")),
          unsure(QStringLiteral("RAM addresses 158"))}},
        {{{false, 135, 1, true}, {false, 135, 1, false}, {true, 286, 8, false}},
         {written(QStringLiteral("RAM addresses 135")),
          unsure(QStringLiteral("EEPROM offsets 286-293"))}},
    };
    for (const Case& c : cases) {
        QStringList told;
        const QStringList note = noteFor(c.sent);
        for (const QString& paragraph : note) {
            if (paragraph == kNothing || paragraph.startsWith(QStringLiteral("Written into")) ||
                paragraph.startsWith(QStringLiteral("Sent, but")))
                told << paragraph;
        }
        EXPECT_EQ(told, c.told) << c.sent.size() << " writes";
        // Whatever was named, the rest of both memories is said to be as it was.
        EXPECT_TRUE(note.contains(QStringLiteral(
            "Every other EEPROM byte and RAM byte of the radio's memory is as it was before the "
            "change.")))
            << note.join(QLatin1Char('|')).toStdString();
    }
}
