#pragma once
// The radio's 512-byte EEPROM, as a dump or a configuration file brought it.
// A dump cut short holds the bytes that came, none when nothing came; what
// is missing reads as no bytes, and as 0 where one byte's value is asked for.

#include <QByteArray>

#include <utility>

namespace korv {

class EepromBytes {
public:
    static constexpr int kBytes = 512;

    // Not read.
    EepromBytes() = default;
    explicit EepromBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // All 512 bytes came.
    bool isComplete() const { return bytes_.size() == kBytes; }
    bool isEmpty() const { return bytes_.isEmpty(); }
    int size() const { return static_cast<int>(bytes_.size()); }

    // The byte at `offset` as 0..255 (0 when missing).
    int byte(int offset) const;
    // The count bytes from `offset` on, fewer or none where the image is shorter.
    QByteArray block(int offset, int count) const;
    const QByteArray& bytes() const { return bytes_; }

    friend bool operator==(const EepromBytes&, const EepromBytes&) = default;

private:
    QByteArray bytes_;
};

}  // namespace korv
