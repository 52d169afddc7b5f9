#include "EepromWrites.h"

#include "FieldMap.h"

namespace korv::cli {

namespace {

// The name of the field that holds `offset`, or empty for a byte no field names.
QString fieldNameAt(int offset) {
    for (const Field& field : fieldMap()) {
        if (*field.name != '\0' && offset >= field.offset && offset < field.offset + field.length)
            return QLatin1String(field.name);
    }
    return {};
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

void EepromWrites::record(int address, const QString& data) {
    const int count = static_cast<int>(data.size() / 2);
    if (count == 0) return;
    blocks_.insert({address, count});
    for (int i = 0; i < count; ++i) bytes_[address + i] = data.mid(2 * i, 2).toUpper();
}

std::set<int> EepromWrites::offsets() const {
    std::set<int> offsets;
    for (const auto& [offset, value] : bytes_) offsets.insert(offset);
    return offsets;
}

std::vector<ByteNotHeld> EepromWrites::readBack(RadioMemory& memory) const {
    std::map<int, QString> held;
    for (const Block& block : blocks_) {
        const QString text = memory.ReadEepromBlock(static_cast<qint16>(block.address),
                                                    static_cast<qint16>(block.count));
        for (int i = 0; i < block.count; ++i) held[block.address + i] = text.mid(2 * i, 2);
    }
    std::vector<ByteNotHeld> missed;
    for (const auto& [offset, written] : bytes_) {
        const QString now = held[offset];
        if (now != written) missed.push_back({offset, written, now});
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
        for (; next < bytes.size() && bytes[next].offset <= last; ++next) {
            written += bytes[next].written;
            held += bytes[next].held.isEmpty() ? QStringLiteral("??") : bytes[next].held;
        }
        lines << QStringLiteral("%1: written %2, the radio holds %3")
                     .arg(fieldRunText(first, last), written, held);
    }
    return lines;
}

}  // namespace korv::cli
