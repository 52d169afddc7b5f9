/*
 * Turns a radio memory image into the single line of hex digits a configuration file holds, and
 * back. Reading opens the file, takes a fixed number of leading characters and checks each one
 * before converting, so a refused file yields a problem text instead of bytes. Writing formats the
 * line and hands it to replaceFile, whose problem text is passed on to the caller.
 */
#include "ConfigFileFormat.h"

#include "FileReplace.h"
#include "Hex.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace korv {

namespace {

// Lower-case a-f is refused, so "3F" passes and "3f" does not.
bool isImageDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

// A character as a user can tell it in a message.
QString describe(char ch) {
    // Where char is signed, byte 0xE9 would be -23; the cast makes the message say 233.
    const auto code = static_cast<unsigned char>(ch);
    if (code == '\r' || code == '\n') return QCoreApplication::translate("cfgfile", "a line break");
    if (code < 0x20 || code >= 0x7F)
        return QCoreApplication::translate("cfgfile", "a byte of value %1").arg(code);
    return QStringLiteral("\"%1\"").arg(QLatin1Char(ch));
}

}  // namespace

const QString kConfigFileFilter = QStringLiteral("*.cfg");

QByteArray configFileLine(const EepromBytes& image) {
    return hexText(image.bytes()).toLatin1() + "\r\n";
}

ImageFileRead readImageFile(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    QFile file;
    if (const QString problem = openRegularFile(path, file); !problem.isEmpty()) {
        return {{},
                {},
                QCoreApplication::translate("cfgfile", "The file %1 could not be opened: %2.")
                    .arg(name, problem)};
    }
    // Only the leading digits are read, so the line break and whatever follows are neither checked
    // nor kept. A failed read gives an empty array and is reported as too short.
    const QByteArray text = file.read(kImageChars);
    if (text.size() < kImageChars) {
        return {{},
                {},
                QCoreApplication::translate(
                    "cfgfile",
                    "The file %1 is too short to be a configuration file: it holds %2 "
                    "characters, and a configuration file begins with %3 hex digits.")
                    .arg(name)
                    .arg(text.size())
                    .arg(kImageChars)};
    }
    // Stops at the first wrong character and counts from 1 in the message: index 0 is "character
    // 1".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isImageDigit(text.at(i))) continue;
        return {{},
                {},
                QCoreApplication::translate(
                    "cfgfile",
                    "The file %1 is not a configuration file: character %2 is %3, where "
                    "only the upper-case hex digits 0-9 and A-F may stand.")
                    .arg(name)
                    .arg(i + 1)
                    .arg(describe(text.at(i)))};
    }
    const QString image = QString::fromLatin1(text);
    return {EepromBytes(hexBytes(image)), image, {}};
}

QString writeImageFile(const QString& path, const EepromBytes& image) {
    return replaceFile(path, configFileLine(image));
}

// The text goes out unchecked; readImageFile accepts it again only if it is full-length and
// upper-case.
QByteArray configFileLine(const QString& imageText) {
    return imageText.toLatin1() + "\r\n";
}

QString writeImageFile(const QString& path, const QString& imageText) {
    return replaceFile(path, configFileLine(imageText));
}

Identity decodeIdentity(const QString& imageText) {
    return decodeIdentity(EepromBytes(hexBytes(imageText)));
}

}  // namespace korv
