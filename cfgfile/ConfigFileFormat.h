#pragma once
// Configuration files: one line holding the radio's 512-byte EEPROM as 1024
// upper-case hex characters, then CR LF. Reading takes the first 1024
// characters and refuses anything else; writing goes through a temporary
// file, so a failed write leaves the old file as it was. The image is bytes
// everywhere else: this is where it becomes text and back.

#include "EepromBytes.h"
#include "RadioDecoding.h"

#include <QString>

namespace korv {

inline constexpr int kImageChars = 2 * EepromBytes::kBytes;

// The filter and the file line.
extern const QString kConfigFileFilter;
QByteArray configFileLine(const EepromBytes& image);

// The first 1024 characters of a configuration file, or what is wrong with it.
struct ImageFileRead {
    EepromBytes bytes;  // set when the file is good: all 512
    QString image;      // likewise: the file's 1024 characters as they stand
    QString problem;    // otherwise a sentence naming the file and the fault
    bool ok() const { return problem.isEmpty(); }
};
ImageFileRead readImageFile(const QString& path);

// Writes the image line to `path` through a temporary file renamed over it.
// Returns an empty string, or why nothing was written.
QString writeImageFile(const QString& path, const EepromBytes& image);

// Text forms, for callers that hold a file's text (1024 hex digits): the
// line is that text and CR LF; the identity is read from its bytes.
QByteArray configFileLine(const QString& imageText);
QString writeImageFile(const QString& path, const QString& imageText);
Identity decodeIdentity(const QString& imageText);

}  // namespace korv
