// A unit's programming record file, as the history command and the window
// read it, by serial and for every serial.
#include "InputFile.h"
#include "ProgrammingHistory.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString folder = korv::fuzz::inputFolder() + QStringLiteral("/history");
    static const bool made = QDir().mkpath(folder);
    if (!made) std::abort();
    korv::fuzz::writeInput(QStringLiteral("history/A50285.jsonl"), data, size);
    const korv::ProgrammingHistory one = korv::readHistory(folder, QStringLiteral("A50285"));
    const korv::ProgrammingHistory every = korv::readHistory(folder, {});
    // One file either way: the serial asked for keeps only its own records.
    if (one.records.size() > every.records.size()) std::abort();
    for (const korv::ProgrammingRecord& record : one.records) {
        if (record.serial != QStringLiteral("A50285")) std::abort();
        // A record read back makes the same record again.
        const auto again = korv::recordFromJson(korv::recordJson(record));
        if (!again || again->serial != record.serial || again->action != record.action)
            std::abort();
    }
    return 0;
}
