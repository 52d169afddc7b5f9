/*
 * Reads the port text by its position in the first line, turns such a text into a number, and
 * writes the line back as a whole-file replacement. Reading does not check the text; the
 * conversion does.
 */
#include "ConfigFile.h"

#include "FileReplace.h"
#include "Hex.h"
#include "NumberText.h"

#include <QDir>
#include <QFile>

namespace korv {

namespace {

const QString kLinePrefix = QStringLiteral("ComPort = ");

}  // namespace

QString readPortText(const QString& folder, const QString& shopFolder) {
    // The user's own choice, else the shop's default beside an installed program.
    QFile file(ownOrShopEntry(folder, QLatin1String(kConfigFileName), shopFolder));
    // No file means port 1, but a file that cannot be opened gives empty text, which
    // portNumberFromText() refuses.
    if (!file.exists()) return QStringLiteral("1");
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    const QString text = QString::fromLatin1(line);
    // The prefix fills indexes 0 to 9: "ComPort = 7" has 11 characters and gives "7", "ComPort =
    // 12" has 12 and gives "12".
    return text.mid(10, text.size() < 12 ? 1 : 2);
}

std::optional<int> portNumberFromText(const QString& portText) {
    const std::optional<double> value = wholeNumber(portText);
    if (!value) return std::nullopt;
    return static_cast<int>(roundHalfEven(*value));
}

bool writePortConfig(const QString& folder, const QString& portEntry, QString* error) {
    const QString problem =
        replaceFile(QDir(folder).filePath(QLatin1String(kConfigFileName)),
                    (kLinePrefix + portEntry + QStringLiteral("\r\n")).toLatin1());
    if (problem.isEmpty()) return true;
    if (error) *error = problem;
    return false;
}

}  // namespace korv
