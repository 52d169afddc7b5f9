// The write journal fed by the memory commands against the simulated radio:
// an entry is written only when every write of it reached the radio, writes
// outside an entry are kept as loose writes, and a rehearsal sends nothing.

#include "SimRadio.h"
#include "WriteJournal.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(WriteJournal, EntriesFollowWhatReachedTheRadio) {
    SimRadio radio;
    WriteJournal journal;
    radio.memory.journal = &journal;
    const int tx = journal.plan(QStringLiteral("channels.1.tx"), QStringLiteral("146.52000"),
                                QStringLiteral("150.01250"));
    const int mute = journal.plan(QStringLiteral("settings.Microphone Mute"), QStringLiteral("Off"),
                                  QStringLiteral("On"));
    const int never = journal.plan(QStringLiteral("txTimeoutSeconds"), QStringLiteral("60"),
                                   QStringLiteral("30"));
    {
        const JournalStep step(&journal, tx);
        radio.memory.WriteEepromBlock(0x56, QByteArray::fromHex("150012"));
        radio.memory.WriteRadioBytes(0x7B, QByteArray::fromHex("0EA183"));
    }
    radio.memory.WriteRadioByte(0x99, 0);  // outside any entry
    // The power goes while the setting is written: the link gives up and the
    // program ends with the write sent but never confirmed.
    radio.firmware.powerOff();
    EXPECT_ANY_THROW({
        const JournalStep step(&journal, mute);
        radio.memory.WriteRadioByte(0x62, 5);
    });

    const auto& entries = journal.entries();
    EXPECT_EQ(entries[tx].status, WriteStatus::Written);
    EXPECT_EQ(entries[tx].reachedOffsets(true), (std::set<int>{0x56, 0x57, 0x58}));
    EXPECT_EQ(entries[tx].reachedOffsets(false), (std::set<int>{0x7B, 0x7C, 0x7D}));
    EXPECT_EQ(entries[mute].status, WriteStatus::Partial);
    ASSERT_EQ(entries[mute].writes.size(), 1u);
    EXPECT_FALSE(entries[mute].writes[0].reached);
    EXPECT_TRUE(entries[mute].reachedOffsets(false).empty());
    EXPECT_EQ(entries[never].status, WriteStatus::Planned);
    ASSERT_EQ(journal.looseWrites().size(), 1u);
    EXPECT_EQ(journal.looseWrites()[0].address, 0x99);
    EXPECT_TRUE(journal.anyReached());
    EXPECT_FALSE(journal.complete());

    EXPECT_EQ(journal.lines({WriteStatus::Written}),
              QStringList{QStringLiteral("channels.1.tx: 146.52000 -> 150.01250")});
    EXPECT_EQ(journal.lines({WriteStatus::Partial, WriteStatus::Planned}),
              (QStringList{QStringLiteral("settings.Microphone Mute: Off -> On"),
                           QStringLiteral("txTimeoutSeconds: 60 -> 30")}));

    journal.setHeld(tx, false);
    journal.setHeld(never, true);  // a planned entry is not made verified by a read
    EXPECT_EQ(entries[tx].status, WriteStatus::NotHeld);
    EXPECT_EQ(entries[never].status, WriteStatus::Planned);
    const QJsonObject first = journal.toJson().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("status")).toString(), QStringLiteral("not held"));
    EXPECT_EQ(first.value(QStringLiteral("eepromOffsets")).toArray().size(), 3);
}

TEST(WriteJournal, ARehearsalSendsNoWriteAndNoResetButStillReads) {
    SimRadio radio;
    WriteJournal journal;
    radio.memory.journal = &journal;
    radio.memory.beginRehearsal();
    const QByteArray before = radio.memory.ReadEepromBlock(0x56, 3);
    radio.clearWritten();
    radio.memory.WriteEepromBlock(0x56, QByteArray::fromHex("150012"));
    radio.memory.WriteRadioByte(0x62, 5);
    radio.memory.resetRadio();
    EXPECT_EQ(radio.written(), QString());
    EXPECT_FALSE(journal.anyReached());
    EXPECT_TRUE(journal.looseWrites().empty());
    radio.memory.endRehearsal();
    EXPECT_EQ(radio.memory.ReadEepromBlock(0x56, 3), before);
}

// After a dump, a rehearsal answers its reads from what it knows, with its
// own writes on top: only a RAM byte it has not seen yet is asked for, and
// after a rehearsed reset the RAM is asked for again.
TEST(WriteJournal, ARehearsalAnswersItsReadsFromWhatItKnows) {
    SimRadio radio;
    radio.memory.ReadEepromImage();
    const QByteArray stored = radio.memory.ReadEepromBlock(0x56, 3);
    const int inUse = radio.memory.ReadRamByte(0x58);
    radio.memory.beginRehearsal();
    radio.clearWritten();
    EXPECT_EQ(radio.memory.ReadEepromBlock(0x56, 3), stored);
    EXPECT_EQ(radio.memory.ReadEepromBlock(0, 2).size(), 2);
    EXPECT_EQ(radio.memory.ReadRamByte(0x50), radio.session.OptionByteCache[0]);
    EXPECT_EQ(radio.written(), QString());
    radio.memory.WriteEepromBlock(0x57, QByteArray::fromHex("AB"));
    EXPECT_EQ(radio.memory.ReadEepromBlock(0x56, 3).toHex(),
              (stored.left(1) + QByteArray::fromHex("AB") + stored.mid(2)).toHex());
    // A write up to the image's last byte is seen too.
    radio.memory.WriteEepromBlock(510, QByteArray::fromHex("C3D4"));
    EXPECT_EQ(radio.memory.ReadEepromBlock(510, 2).toHex(), QByteArray("c3d4"));
    EXPECT_EQ(radio.written(), QString());
    // Past the image's end the radio is asked.
    radio.memory.ReadEepromBlock(511, 2);
    EXPECT_NE(radio.written(), QString());

    radio.clearWritten();
    EXPECT_EQ(radio.memory.ReadRamByte(0x58), inUse);
    EXPECT_EQ(radio.written(), QStringLiteral("*030058"));
    radio.clearWritten();
    EXPECT_EQ(radio.memory.ReadRamByte(0x58), inUse);
    EXPECT_EQ(radio.written(), QString());
    // Only the bytes the reply brought are known: the next one is asked for.
    radio.memory.ReadRamByte(0x59);
    EXPECT_EQ(radio.written(), QStringLiteral("*030059"));
    radio.clearWritten();
    radio.memory.WriteRadioByte(0x62, 45);
    EXPECT_EQ(radio.memory.ReadRamByte(0x62), 45);
    EXPECT_EQ(radio.written(), QString());
    radio.memory.ReadRamByte(0x63);  // not written, so not known
    EXPECT_EQ(radio.written(), QStringLiteral("*030063"));
    radio.clearWritten();
    // The option bytes come from the session's cache, as the bit changes leave it.
    radio.memory.SetRadioBit(4, 0x50);
    EXPECT_EQ(radio.memory.ReadRamByte(0x50), radio.session.OptionByteCache[0]);
    EXPECT_EQ(radio.written(), QString());

    radio.memory.resetRadio();
    EXPECT_EQ(radio.memory.ReadRamByte(0x58), inUse);
    EXPECT_EQ(radio.written(), QStringLiteral("*030058"));
    radio.memory.endRehearsal();
    radio.clearWritten();
    radio.memory.ReadEepromBlock(0x56, 3);
    EXPECT_NE(radio.written(), QString());
}

// The radio goes at one character of a RAM write: cut off within the command
// and the address, the write gave the radio nothing; once a digit of its
// byte was on the line, the radio may hold it.
TEST(WriteJournal, AWriteCutOffBeforeItsBytesIsNotInTheRadio) {
    const QString message = QStringLiteral("*02008721\r");
    const std::pair<int, bool> cases[] = {{1, true}, {7, true}, {8, false}, {10, false}};
    for (const auto& [cutAt, cutShort] : cases) {
        const int at = cutAt;  // a lambda cannot capture a structured binding
        SCOPED_TRACE(at);
        SimRadio radio;
        WriteJournal journal;
        radio.memory.journal = &journal;
        int written = 0;
        // Called before the radio gets the character: it never echoes it.
        radio.device->onWrite = [&](char) {
            if (++written == at) radio.firmware.powerOff();
        };
        EXPECT_ANY_THROW(radio.memory.WriteRadioByte(0x87, 0x21));
        EXPECT_EQ(radio.written().left(at), message.left(at));
        ASSERT_EQ(journal.looseWrites().size(), 1u);
        EXPECT_EQ(journal.looseWrites()[0].cutShort, cutShort);
        EXPECT_FALSE(journal.looseWrites()[0].reached);
    }
}
