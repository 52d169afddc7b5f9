#pragma once
// What a restore did to each byte it was to write, told as truly as the
// journal tells a plan's changes: every offset of the restore's blocks in
// one class only, and every block an entry of the --json result and the
// programming record.

#include "RestoreRanges.h"
#include "WriteJournal.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace korv::cli {

struct RestoreAccount {
    std::set<int> written;      // reached the radio (and, read back, held)
    std::set<int> notHeld;      // reached the radio, but the read back found otherwise
    std::set<int> unconfirmed;  // sent, the echo never came back whole
    std::set<int> notWritten;   // never sent
    std::set<int> alreadyHeld;  // the radio held the file's byte before the restore
    QJsonArray entries;         // one a block, as the journal's entries are
};

// The account of the restore of `blocks` from `file` into a radio that held
// `before`, given the EEPROM writes sent (`writes`, in order) and, once the
// radio was read back, what it holds (`readBack`).
RestoreAccount restoreAccount(const std::vector<RestoreBlock>& blocks,
                              const std::vector<MemoryWrite>& writes, const EepromBytes& before,
                              const EepromBytes& file, const std::optional<EepromBytes>& readBack);

// One line a class that holds any offset, as offset runs:
// "written into the radio: offsets 86-93", "not written: offsets 94-141".
QStringList restoreAccountLines(const RestoreAccount& account);

}  // namespace korv::cli
