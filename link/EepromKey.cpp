/*
 * Takes the write key from the environment, or the built-in default only when the variable is
 * unset; a malformed value is refused, not replaced by the default.
 */
#include "EepromKey.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace korv {

std::optional<QString> eepromKeyFromEnvironment(QString* error) {
    if (!qEnvironmentVariableIsSet(kEepromKeyVariable))
        return QString::fromLatin1(kDefaultEepromKey);
    // Trimmed before the check, so " 12ab " passes and is returned as "12AB"; blanks alone become
    // empty text and are an error.
    const QString value = qEnvironmentVariable(kEepromKeyVariable).trimmed();
    static const QRegularExpression fourHex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    if (!fourHex.match(value).hasMatch()) {
        if (error) {
            *error = QCoreApplication::translate(
                         "link",
                         "The setting %1 must be four hex digits (for example %2), not "
                         "\"%3\".")
                         .arg(QLatin1String(kEepromKeyVariable), QLatin1String(kDefaultEepromKey),
                              value);
        }
        return std::nullopt;
    }
    return value.toUpper();
}

}  // namespace korv
