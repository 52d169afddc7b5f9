// `diff A B`: two configuration images compared field by field through the
// field map; bytes that no field names are shown by their offset.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "FieldMap.h"
#include "Hex.h"
#include "Output.h"

#include <cstdio>
#include <vector>

namespace korv::cli {

namespace {

// The image of a configuration file, or of a fresh dump for "radio".
int loadImage(const CommonOptions& options, const QString& source, EepromBytes* image) {
    if (source == QLatin1String("radio")) {
        CliRadio radio(options);
        if (!radio.connect()) return ExitRadioFailure;
        if (!radio.readInFull()) return ExitRadioFailure;
        *image = radio.session.EepromImage;
        return ExitOk;
    }
    const ImageFileRead read = readImageFile(source);
    if (!read.ok()) {
        std::fprintf(stderr, "korvqpsw-cli: %s\n", qPrintable(read.problem));
        return ExitUsage;
    }
    *image = read.bytes;
    return ExitOk;
}

}  // namespace

// Works in two passes: the named fields in the order of the field map, then the bytes left over by
// rising offset. A field marks its bytes as named even when both images agree on it, so the second
// pass covers just the bytes no named field claims. An empty list means the images are equal.
QStringList imageDifferences(const EepromBytes& a, const EepromBytes& b) {
    QStringList lines;
    std::vector<bool> named(EepromBytes::kBytes, false);
    for (const Field& field : fieldMap()) {
        // An entry with an empty name is left before its bytes are marked, so a change in them
        // still shows up below, byte by byte.
        if (*field.name == '\0') continue;
        // Offset 137 with length 3 marks 137, 138 and 139; the index is not checked here, so a
        // field has to end within kBytes.
        for (int i = 0; i < field.length; ++i)
            named[static_cast<std::size_t>(field.offset) + static_cast<std::size_t>(i)] = true;
        const QByteArray before = a.block(field.offset, field.length);
        const QByteArray after = b.block(field.offset, field.length);
        if (before == after) continue;
        lines << QStringLiteral("%1 (offset %2, %3 bytes): %4 -> %5")
                     .arg(QLatin1String(field.name))
                     .arg(field.offset)
                     .arg(field.length)
                     .arg(hexText(before), hexText(after));
    }
    for (int offset = 0; offset < EepromBytes::kBytes; ++offset) {
        if (named[static_cast<std::size_t>(offset)]) continue;
        const QByteArray before = a.block(offset, 1);
        const QByteArray after = b.block(offset, 1);
        if (before != after)
            lines << QStringLiteral("offset %1: %2 -> %3")
                         .arg(offset)
                         .arg(hexText(before), hexText(after));
    }
    return lines;
}

int runDiff(const CommonOptions& options, const QString& first, const QString& second) {
    // One plan among the two is enough to take the plan route, and this is settled before either
    // image is loaded.
    if (isPlanPath(first) || isPlanPath(second)) return runPlanDiff(options, first, second);
    EepromBytes a;
    EepromBytes b;
    // A failed first load ends the command with its own status, before the second source is
    // touched.
    if (const int status = loadImage(options, first, &a); status != ExitOk) return status;
    if (const int status = loadImage(options, second, &b); status != ExitOk) return status;
    const QStringList lines = imageDifferences(a, b);
    for (const QString& line : lines) writeOutLine(line);
    return lines.isEmpty() ? ExitOk : ExitDifferent;
}

}  // namespace korv::cli
