// A restore's account: each byte of its blocks in the one class that is true
// of it, each block an entry whose status follows from its bytes.

#include "ImageOf.h"
#include "RestoreAccount.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;
using korv::testing::bytesOf;

namespace {

// Sixteen bytes: the radio held 00..0F, the file has 00 01 F2 F3 ... at
// offsets 2 and up (so offsets 0-1 and 8-9 are the same in both).
QString imageWith(const std::map<int, int>& bytes) {
    QString image;
    for (int offset = 0; offset < 16; ++offset) {
        const auto at = bytes.find(offset);
        const int byte = at != bytes.end() ? at->second : offset;
        image += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return image;
}

const QString kBefore = imageWith({});
const QString kFile = imageWith({{2, 0xF2},
                                 {3, 0xF3},
                                 {4, 0xF4},
                                 {5, 0xF5},
                                 {6, 0xF6},
                                 {7, 0xF7},
                                 {10, 0xFA},
                                 {11, 0xFB},
                                 {12, 0xFC},
                                 {13, 0xFD},
                                 {14, 0xFE},
                                 {15, 0xFF}});
const std::vector<RestoreBlock> kBlocks{{0, 8}, {8, 8}};

MemoryWrite write(int address, const QString& image, int count, bool reached) {
    return {true, address, QByteArray::fromHex(image.mid(2 * address, 2 * count).toLatin1()),
            reached};
}

std::set<int> offsets(std::initializer_list<std::pair<int, int>> runs) {
    std::set<int> all;
    for (const auto& [first, last] : runs)
        for (int offset = first; offset <= last; ++offset) all.insert(offset);
    return all;
}

QStringList statuses(const RestoreAccount& account) {
    QStringList words;
    for (const QJsonValue& entry : account.entries)
        words << entry.toObject().value(QStringLiteral("status")).toString();
    return words;
}

TEST(RestoreAccount, EachByteIsNamedOnceInItsTruestClass) {
    const QString refused = imageWith({{10, 0xFA}, {11, 0xFB}});  // the radio kept 12-15
    struct Case {
        const char* what;
        std::vector<MemoryWrite> writes;
        std::optional<QString> readBack;
        std::set<int> written, notHeld, unconfirmed, notWritten;
        QStringList statuses;
    };
    const Case cases[] = {
        {"nothing sent",
         {},
         std::nullopt,
         {},
         {},
         {},
         offsets({{2, 7}, {10, 15}}),
         {"planned", "planned"}},
        {"the first block reached, the second cut on the line",
         {write(0, kFile, 8, true), write(8, kFile, 8, false)},
         std::nullopt,
         offsets({{2, 7}}),
         {},
         offsets({{10, 15}}),
         {},
         {"written", "partly written"}},
        // A write sent again after a cut counts as reached once either did.
        {"a block sent twice, confirmed the first time",
         {write(0, kFile, 8, true), write(0, kFile, 8, false)},
         std::nullopt,
         offsets({{2, 7}}),
         {},
         {},
         offsets({{10, 15}}),
         {"written", "planned"}},
        {"both reached and read back as written",
         {write(0, kFile, 8, true), write(8, kFile, 8, true)},
         kFile,
         offsets({{2, 7}, {10, 15}}),
         {},
         {},
         {},
         {"verified", "verified"}},
        {"both reached, the read back finds part of the second refused",
         {write(0, kFile, 8, true), write(8, kFile, 8, true)},
         refused,
         offsets({{10, 11}}),
         offsets({{2, 7}, {12, 15}}),
         {},
         {},
         {"not held", "not held"}},
        // RAM writes (the restart) are no bytes of the file.
        {"a RAM write only",
         {{false, 2, QByteArray(6, '\x01'), true}},
         std::nullopt,
         {},
         {},
         {},
         offsets({{2, 7}, {10, 15}}),
         {"planned", "planned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestoreAccount account =
            restoreAccount(kBlocks, c.writes, bytesOf(kBefore), bytesOf(kFile),
                           c.readBack ? std::optional(bytesOf(*c.readBack)) : std::nullopt);
        // What the file and the radio shared is already held, whatever was sent.
        EXPECT_EQ(account.alreadyHeld, offsets({{0, 1}, {8, 9}}));
        EXPECT_EQ(account.written, c.written);
        EXPECT_EQ(account.notHeld, c.notHeld);
        EXPECT_EQ(account.unconfirmed, c.unconfirmed);
        EXPECT_EQ(account.notWritten, c.notWritten);
        EXPECT_EQ(statuses(account), c.statuses);
        // An entry names only the offsets its writes were confirmed at.
        for (const QJsonValue& entry : account.entries) {
            for (const QJsonValue& offset :
                 entry.toObject().value(QStringLiteral("eepromOffsets")).toArray()) {
                EXPECT_FALSE(account.unconfirmed.contains(offset.toInt())) << offset.toInt();
                EXPECT_FALSE(account.notWritten.contains(offset.toInt())) << offset.toInt();
            }
        }
    }
}

TEST(RestoreAccount, ABlockTheRadioHeldIsAlreadyHeldAndItsEntrySaysWhatReached) {
    const QString file = imageWith({{10, 0xFA}});
    const RestoreAccount account =
        restoreAccount(kBlocks, {write(0, file, 8, true), write(8, file, 8, true)},
                       bytesOf(kBefore), bytesOf(file), std::nullopt);
    EXPECT_EQ(statuses(account), (QStringList{"already held", "written"}));
    EXPECT_EQ(account.written, offsets({{10, 10}}));
    const QJsonObject second = account.entries[1].toObject();
    EXPECT_EQ(second.value(QStringLiteral("name")).toString(), QStringLiteral("EEPROM 8-15"));
    EXPECT_EQ(second.value(QStringLiteral("from")).toString(), QStringLiteral("08090A0B0C0D0E0F"));
    EXPECT_EQ(second.value(QStringLiteral("to")).toString(), QStringLiteral("0809FA0B0C0D0E0F"));
    // Every offset the block's write reached, the ones it left as they were too.
    EXPECT_EQ(second.value(QStringLiteral("eepromOffsets")).toArray().size(), 8);
    EXPECT_EQ(restoreAccountLines(account),
              (QStringList{QStringLiteral("written into the radio: offsets 10"),
                           QStringLiteral("already held by the radio as the file has them: "
                                          "offsets 0-9, 11-15")}));
}

// The per-channel values written after the restore, outside its blocks, are
// blocks of their own, measured against what was written there.
TEST(RestoreAccount, WritesOutsideTheBlocksAreEntriesOfTheirOwn) {
    const std::vector<RestoreBlock> first{{0, 8}};
    // Right after the block, where the first byte outside it is.
    const QString after = imageWith({{8, 0x77}, {9, 0x78}});
    const RestoreAccount account =
        restoreAccount(first, {write(0, kFile, 8, true), write(8, after, 2, true)},
                       bytesOf(kBefore), bytesOf(kFile), std::nullopt);
    EXPECT_EQ(account.written, offsets({{2, 7}, {8, 9}}));
    ASSERT_EQ(account.entries.size(), 2);
    const QJsonObject extra = account.entries[1].toObject();
    EXPECT_EQ(extra.value(QStringLiteral("name")).toString(), QStringLiteral("EEPROM 8-9"));
    EXPECT_EQ(extra.value(QStringLiteral("to")).toString(), QStringLiteral("7778"));
    EXPECT_EQ(extra.value(QStringLiteral("status")).toString(), QStringLiteral("written"));
    // A one-byte block is named by its offset alone.
    const RestoreAccount single =
        restoreAccount({{2, 1}}, {}, bytesOf(kBefore), bytesOf(kFile), std::nullopt);
    EXPECT_EQ(single.entries[0].toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("EEPROM 2"));
}

}  // namespace
