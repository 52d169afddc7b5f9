#pragma once
// Configuration files: one line holding the radio's 512-byte EEPROM as 1024
// upper-case hex characters, then CR LF. Reading takes the first 1024
// characters and refuses anything else; writing goes through a temporary
// file, so a failed write leaves the old file as it was.

#include <QString>

namespace korv {

inline constexpr int kImageChars = 1024;

// The filter and the file line.
extern const QString kConfigFileFilter;
QByteArray configFileLine(const QString& image);

// A whole image: exactly 1024 characters, each 0-9 or A-F.
bool isCompleteImage(const QString& image);

// The first 1024 characters of a configuration file, or what is wrong with it.
struct ImageFileRead {
    QString image;    // set when the file is good
    QString problem;  // otherwise a sentence naming the file and the fault
    bool ok() const { return problem.isEmpty(); }
};
ImageFileRead readImageFile(const QString& path);

// Writes the image line to `path` through a temporary file renamed over it.
// Returns an empty string, or why nothing was written.
QString writeImageFile(const QString& path, const QString& image);

}  // namespace korv
