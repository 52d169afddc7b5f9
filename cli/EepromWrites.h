#pragma once
// The EEPROM blocks a command has written into the radio, kept so that the
// command can read them back and name what the radio did not take, or say
// what was written when it is stopped half-way.

#include "RadioMemory.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace korv::cli {

// One byte the radio does not hold as written.
struct ByteNotHeld {
    int offset;
    int written;
    std::optional<int> held;  // nothing when the radio did not answer
};

class EepromWrites {
public:
    // A block write of `bytes` at `offset`.
    void record(int offset, const QByteArray& bytes);
    bool isEmpty() const { return bytes_.empty(); }
    std::size_t blockCount() const { return blocks_.size(); }
    // Every byte offset written so far.
    std::set<int> offsets() const;
    // Reads each written block back and returns the bytes that differ from
    // the last value written to them.
    std::vector<ByteNotHeld> readBack(RadioMemory& memory) const;

private:
    struct Block {
        int address;
        int count;
        bool operator<(const Block& other) const {
            return address != other.address ? address < other.address : count < other.count;
        }
    };
    std::set<Block> blocks_;
    std::map<int, int> bytes_;  // offset -> the last value written there
};

// Offsets as runs: "0-5, 17, 86-141".
QString offsetRuns(const std::set<int>& offsets);

// Offsets by the fields that hold them, one run a field:
// "TxSynthDivider (offsets 137-139), ChannelDeviation (offsets 254-261)".
QStringList fieldRuns(const std::set<int>& offsets);

// The bytes not held, one line a field run: "TxFreq (offsets 89-91):
// written 150000, the radio holds 146520".
QStringList bytesNotHeldLines(const std::vector<ByteNotHeld>& bytes);

}  // namespace korv::cli
