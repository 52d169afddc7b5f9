/*
 * Accounts for a restore byte by byte, from the writes sent, the image before, the file and, when
 * there is one, the image read back. restoreAccount first reduces the writes to one verdict per
 * offset, then gives each byte of each block a fate. The fates fill the account's offset sets and
 * are summed up into one status per block for the JSON entries. restoreAccountLines turns the same
 * sets into text.
 */
#include "RestoreAccount.h"

#include "EepromWrites.h"
#include "Hex.h"

#include <QJsonObject>

#include <algorithm>
#include <map>

namespace korv::cli {

namespace {

// Unconfirmed means sent with no write of the byte confirmed; NotHeld means confirmed, yet the
// read-back shows another value. AlreadyHeld goes by the image before the restore, whether or not
// the byte was sent.
enum class ByteFate { NotWritten, Unconfirmed, Written, NotHeld, AlreadyHeld };

// The byte at `offset`, none where the image is shorter.
QByteArray byteAt(const EepromBytes& image, int offset) {
    return image.block(offset, 1);
}

// The last word of the writes on each offset: reached once any write of it
// came back whole, a later unconfirmed one notwithstanding (it sent the
// same byte).
std::map<int, bool> sentOffsets(const std::vector<MemoryWrite>& writes) {
    // An offset has three states here: absent when it was never sent, false when no write of it
    // was confirmed, true once one was. The map's new entries start as false, which the |= relies
    // on.
    std::map<int, bool> sent;
    for (const MemoryWrite& write : writes) {
        // Other writes must stay out, as their addresses would be mistaken for EEPROM offsets.
        if (!write.eeprom) continue;
        for (int i = 0; i < write.bytes.size(); ++i) sent[write.address + i] |= write.reached;
    }
    return sent;
}

// The order of the tests matters: one byte not held decides the block, whatever the others are. Of
// 16 bytes, 10 held and 6 written give Written, and 10 held and 6 unsent give Planned. Unconfirmed
// bytes are in no count, so without a NotHeld byte they lead to Partial, as does a mix of written
// and unsent ones.
WriteStatus blockStatus(const std::vector<ByteFate>& fates) {
    int held = 0;
    int reached = 0;
    int notHeld = 0;
    int unsent = 0;
    for (const ByteFate fate : fates) {
        held += fate == ByteFate::AlreadyHeld ? 1 : 0;
        reached += fate == ByteFate::Written ? 1 : 0;
        notHeld += fate == ByteFate::NotHeld ? 1 : 0;
        unsent += fate == ByteFate::NotWritten ? 1 : 0;
    }
    const auto all = static_cast<int>(fates.size());
    if (held == all) return WriteStatus::AlreadyHeld;
    if (notHeld > 0) return WriteStatus::NotHeld;
    if (held + reached == all) return WriteStatus::Written;
    if (held + unsent == all) return WriteStatus::Planned;
    return WriteStatus::Partial;
}

QJsonArray offsetsJson(const std::set<int>& offsets) {
    QJsonArray array;
    for (const int offset : offsets) array.append(offset);
    return array;
}

}  // namespace

RestoreAccount restoreAccount(const std::vector<RestoreBlock>& blocks,
                              const std::vector<MemoryWrite>& writes, const EepromBytes& before,
                              const EepromBytes& file, const std::optional<EepromBytes>& readBack) {
    const std::map<int, bool> sent = sentOffsets(writes);
    // Writes outside the restore's blocks (the per-channel values recomputed
    // after it) are blocks of their own, their bytes what was meant.
    std::vector<RestoreBlock> all = blocks;
    // Starts as the file's image; the extra writes below are laid over it, so that their bytes are
    // not judged against the file.
    QByteArray intendedBytes = file.bytes();
    std::set<int> inBlocks;
    for (const RestoreBlock& block : blocks)
        for (int offset = block.address; offset < block.address + block.count; ++offset)
            inBlocks.insert(offset);
    for (const MemoryWrite& write : writes) {
        // A write belongs to the restore when its first offset lies in one of the blocks.
        if (!write.eeprom || write.bytes.isEmpty() || inBlocks.contains(write.address)) continue;
        const RestoreBlock extra{write.address, static_cast<int>(write.bytes.size())};
        if (std::find(all.begin(), all.end(), extra) == all.end()) all.push_back(extra);
        // As many bytes go in as come out, so later offsets do not shift. When an offset is
        // written more than once, the last write is what was meant.
        intendedBytes.replace(write.address, extra.count, write.bytes);
    }
    const EepromBytes intended(intendedBytes);
    RestoreAccount account;
    for (const RestoreBlock& block : all) {
        std::vector<ByteFate> fates;
        std::set<int> reachedHere;
        for (int offset = block.address; offset < block.address + block.count; ++offset) {
            const auto write = sent.find(offset);
            // Sent bytes are noted before their fate is known, so an entry's offsets can include
            // bytes the radio already held.
            if (write != sent.end() && write->second) reachedHere.insert(offset);
            ByteFate fate = ByteFate::NotWritten;
            if (byteAt(intended, offset) == byteAt(before, offset)) {
                // Whatever was sent, the radio holds the file's byte as it did.
                fate = ByteFate::AlreadyHeld;
            } else if (write != sent.end() && write->second) {
                // Without a read-back the confirmation is taken at its word. Before 10, meant 20
                // and read back 10 gives NotHeld; with no read-back the same byte counts as
                // Written.
                fate = readBack && byteAt(*readBack, offset) != byteAt(intended, offset)
                           ? ByteFate::NotHeld
                           : ByteFate::Written;
            } else if (write != sent.end()) {
                fate = ByteFate::Unconfirmed;
            }
            fates.push_back(fate);
            switch (fate) {
                case ByteFate::NotWritten:
                    account.notWritten.insert(offset);
                    break;
                case ByteFate::Unconfirmed:
                    account.unconfirmed.insert(offset);
                    break;
                case ByteFate::Written:
                    account.written.insert(offset);
                    break;
                case ByteFate::NotHeld:
                    account.notHeld.insert(offset);
                    break;
                case ByteFate::AlreadyHeld:
                    account.alreadyHeld.insert(offset);
                    break;
            }
        }
        WriteStatus status = blockStatus(fates);
        // A byte that differed in the read-back would have made the block NotHeld, so a block
        // still Written here has had its written bytes compared and found equal.
        if (status == WriteStatus::Written && readBack) status = WriteStatus::Verified;
        // The last offset is inclusive: address 32 with 16 bytes is named "EEPROM 32-47".
        const int last = block.address + block.count - 1;
        QJsonObject entry{
            {QStringLiteral("name"),
             block.count == 1 ? QStringLiteral("EEPROM %1").arg(block.address)
                              : QStringLiteral("EEPROM %1-%2").arg(block.address).arg(last)},
            {QStringLiteral("from"), hexText(before.block(block.address, block.count))},
            {QStringLiteral("to"), hexText(intended.block(block.address, block.count))},
            {QStringLiteral("status"), statusWord(status)}};
        // The key is left out, not given as an empty array, when no byte of the block was
        // confirmed.
        if (!reachedHere.empty())
            entry.insert(QStringLiteral("eepromOffsets"), offsetsJson(reachedHere));
        account.entries.append(entry);
    }
    return account;
}

QStringList restoreAccountLines(const RestoreAccount& account) {
    // The order here is the order of the lines. A class with no offsets gives no line, so an empty
    // account gives an empty list.
    const std::pair<const std::set<int>*, const char*> classes[] = {
        {&account.written, "written into the radio: offsets %1"},
        {&account.notHeld, "sent, but the radio does not hold them: offsets %1"},
        {&account.unconfirmed, "sent but not confirmed by the radio: offsets %1"},
        {&account.notWritten, "not written: offsets %1"},
        {&account.alreadyHeld, "already held by the radio as the file has them: offsets %1"},
    };
    QStringList lines;
    for (const auto& [offsets, text] : classes) {
        if (!offsets->empty()) lines << QString::fromLatin1(text).arg(offsetRuns(*offsets));
    }
    return lines;
}

}  // namespace korv::cli
