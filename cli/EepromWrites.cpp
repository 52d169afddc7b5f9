/*
 * Keeps what a command wrote to the EEPROM in two forms: the blocks, which say what to read again,
 * and the last value of each byte, which says what should be there. The read back compares the
 * radio's answer with those values and yields the misses by rising offset. The text functions fold
 * offsets into runs, which works only on ascending input; the sorted sets and maps supply it.
 */
#include "EepromWrites.h"

#include "FieldMap.h"
#include "Hex.h"

namespace korv::cli {

namespace {

// The name of the field that holds `offset`, or empty for a byte no field names.
QString fieldNameAt(int offset) {
    // The first matching entry wins. The end is exclusive: a field at 137 of length 3 holds 137 to
    // 139, not 140.
    for (const Field& field : fieldMap()) {
        if (*field.name != '\0' && offset >= field.offset && offset < field.offset + field.length)
            return QLatin1String(field.name);
    }
    return {};
}

// A byte as the two hex digits the user compares with a dump.
QString byteText(int value) {
    return hexText(QByteArray(1, static_cast<char>(value)));
}

QString runText(int first, int last) {
    return first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last);
}

// Consecutive offsets of one field (or of no field) as [first, last] runs.
template <typename Offsets, typename OffsetOf>
std::vector<std::pair<int, int>> runsOf(const Offsets& items, OffsetOf offsetOf, bool byField) {
    std::vector<std::pair<int, int>> runs;
    for (const auto& item : items) {
        const int offset = offsetOf(item);
        // An offset joins the last run only when it follows directly: 0, 1, 2, 5 gives [0, 2] and
        // [5, 5]. With byField a change of field name also starts a run, while neighbouring
        // unnamed bytes stay together, as both names are empty.
        if (!runs.empty() && runs.back().second + 1 == offset &&
            (!byField || fieldNameAt(offset) == fieldNameAt(runs.back().first))) {
            runs.back().second = offset;
        } else {
            runs.emplace_back(offset, offset);
        }
    }
    return runs;
}

QString fieldRunText(int first, int last) {
    const QString name = fieldNameAt(first);
    const QString where = QStringLiteral("%1 %2").arg(
        QLatin1String(first == last ? "offset" : "offsets"), runText(first, last));
    return name.isEmpty() ? where : QStringLiteral("%1 (%2)").arg(name, where);
}

}  // namespace

void EepromWrites::record(int offset, const QByteArray& bytes) {
    const auto count = static_cast<int>(bytes.size());
    if (count == 0) return;
    // A block written twice is kept once and so read back once, while bytes_ takes the newer
    // value. The quint8 cast keeps bytes from 0x80 up positive, to match the cast in readBack.
    blocks_.insert({offset, count});
    for (int i = 0; i < count; ++i) bytes_[offset + i] = static_cast<quint8>(bytes.at(i));
}

std::set<int> EepromWrites::offsets() const {
    std::set<int> offsets;
    for (const auto& [offset, value] : bytes_) offsets.insert(offset);
    return offsets;
}

std::vector<ByteNotHeld> EepromWrites::readBack(RadioMemory& memory) const {
    std::map<int, int> held;  // a byte the read did not bring is missing
    for (const Block& block : blocks_) {
        const QByteArray bytes = memory.ReadEepromBlock(block.address, block.count);
        for (int i = 0; i < bytes.size(); ++i)
            held[block.address + i] = static_cast<quint8>(bytes.at(i));
    }
    std::vector<ByteNotHeld> missed;
    for (const auto& [offset, written] : bytes_) {
        const auto now = held.find(offset);
        // A short or empty answer leaves its offsets out of held, so they are reported without a
        // value.
        if (now == held.end()) {
            missed.push_back({offset, written, std::nullopt});
        } else if (now->second != written) {
            missed.push_back({offset, written, now->second});
        }
    }
    return missed;
}

QString offsetRuns(const std::set<int>& offsets) {
    QStringList parts;
    for (const auto& [first, last] : runsOf(
             offsets, [](int offset) { return offset; }, false))
        parts << runText(first, last);
    return parts.join(QStringLiteral(", "));
}

QStringList fieldRuns(const std::set<int>& offsets) {
    QStringList parts;
    for (const auto& [first, last] : runsOf(
             offsets, [](int offset) { return offset; }, true))
        parts << fieldRunText(first, last);
    return parts;
}

QStringList bytesNotHeldLines(const std::vector<ByteNotHeld>& bytes) {
    QStringList lines;
    std::size_t next = 0;
    for (const auto& [first, last] : runsOf(
             bytes, [](const ByteNotHeld& byte) { return byte.offset; }, true)) {
        QString written;
        QString held;
        // Runs and bytes share one ascending order, so next only moves forward: for the run 89-91
        // it takes three entries and stops at the first offset above 91.
        for (; next < bytes.size() && bytes[next].offset <= last; ++next) {
            const ByteNotHeld& byte = bytes[next];
            written += byteText(byte.written);
            held += byte.held ? byteText(*byte.held) : QStringLiteral("??");
        }
        lines << QStringLiteral("%1: written %2, the radio holds %3")
                     .arg(fieldRunText(first, last), written, held);
    }
    return lines;
}

}  // namespace korv::cli
