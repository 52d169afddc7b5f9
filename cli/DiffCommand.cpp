// `diff A B`: two configuration images compared field by field through the
// field map; bytes that no field names are shown by their offset.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "FieldMap.h"
#include "ImageBytes.h"
#include "Output.h"

#include <cstdio>
#include <vector>

namespace korv::cli {

namespace {

// The image of a configuration file, or of a fresh dump for "radio".
int loadImage(const CommonOptions& options, const QString& source, QString* image) {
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
    *image = read.image;
    return ExitOk;
}

}  // namespace

QStringList imageDifferences(const QString& a, const QString& b) {
    QStringList lines;
    std::vector<bool> named(kEepromBytes, false);
    for (const Field& field : fieldMap()) {
        if (*field.name == '\0') continue;
        for (int i = 0; i < field.length; ++i)
            named[static_cast<std::size_t>(field.offset) + static_cast<std::size_t>(i)] = true;
        const QString before = ImageBytes(a, field.offset, field.length);
        const QString after = ImageBytes(b, field.offset, field.length);
        if (before == after) continue;
        lines << QStringLiteral("%1 (offset %2, %3 bytes): %4 -> %5")
                     .arg(QLatin1String(field.name))
                     .arg(field.offset)
                     .arg(field.length)
                     .arg(before, after);
    }
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        if (named[static_cast<std::size_t>(offset)]) continue;
        const QString before = ImageBytes(a, offset, 1);
        const QString after = ImageBytes(b, offset, 1);
        if (before != after)
            lines << QStringLiteral("offset %1: %2 -> %3").arg(offset).arg(before, after);
    }
    return lines;
}

int runDiff(const CommonOptions& options, const QString& first, const QString& second) {
    if (isPlanPath(first) || isPlanPath(second)) return runPlanDiff(options, first, second);
    QString a;
    QString b;
    if (const int status = loadImage(options, first, &a); status != ExitOk) return status;
    if (const int status = loadImage(options, second, &b); status != ExitOk) return status;
    const QStringList lines = imageDifferences(a, b);
    for (const QString& line : lines) writeOutLine(line);
    return lines.isEmpty() ? ExitOk : ExitDifferent;
}

}  // namespace korv::cli
