#pragma once
// One fuzz input as several texts, split at newlines, so a harness can hand
// a reader each of its arguments.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace korv::fuzz {

inline QStringList splitTexts(const std::uint8_t* data, std::size_t size, int count) {
    QStringList texts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(QLatin1Char('\n'));
    while (texts.size() < count) texts << QString();
    return texts;
}

}  // namespace korv::fuzz
