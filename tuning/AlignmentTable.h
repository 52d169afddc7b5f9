#pragma once
// The Alignment page's values as data: for each of the thirteen alignment
// values its slider and box, range and steps, design value, where the EEPROM
// keeps it and in what form, which RAM bytes make it live, and what must
// follow a change; and the same for the four rows of the per-channel grid.
// The page is built from these tables and its handlers work from them.

#include "AlignmentSliders.h"
#include "ChannelQuantity.h"
#include "RamMap.h"

#include <QString>
#include <QtGlobal>

#include <span>

namespace korv {

// How a value shown on the page (v) becomes the byte (b) kept in the EEPROM
// and written live into RAM.
enum class Conversion {
    Plain,    // b = v
    Trim,     // frequency trims: b = 32 - v (-31 stores 63, 32 stores 0)
    Balance,  // balances: b = v + 31 (-31 stores 0, 32 stores 63)
};

// The stored byte for a shown value, rounded to a whole number, ties to even.
int storedByte(Conversion conversion, double shown);
// The shown value for a stored byte (before any signed-byte correction).
int shownValue(Conversion conversion, int stored);

// What a value's handlers do, in order, when the value changes.
enum class AlignKind {
    Replicated,  // all EEPROM copies, box, live bytes (+ flag), then its Summary label
    RxTrim,      // as Replicated, and the receive-trim live test starts if not running
    BandEdge,    // EEPROM byte, box, live bytes + flag, then the channels are recomputed
    Power,       // box and live byte, EEPROM byte, then the channels are recomputed
};

// Frames that hold two value frames each.
enum class AlignGroup { None, LowerEdge, UpperEdge, TxPower };

struct AlignGroupSpec {
    AlignGroup group;
    const char* caption;
    bool enabled;  // as designed: the band-edge frames start disabled
};

struct DesignValue {
    qint16 value;      // the slider's Value
    const char* text;  // the box's text
};

struct EepromPlace {
    const char* field;  // field name of the EEPROM map
    int offset;         // first byte
    int bytes;          // 8: a replicated byte (all copies written at once); 1: a single byte
    Conversion conversion;
};

struct LivePlace {
    int ramA;        // RAM byte written with the stored byte, 0 for none
    int ramB;        // second copy, 0 for none
    bool alignFlag;  // the alignment flag's values-changed bit is set after the live write
};

// The slider, box, range and EEPROM offset are the slider's own, from
// kAlignmentSliders.
struct AlignmentValue {
    int slider;           // the slider's number on the page
    int box;              // the number of its box, right of the slider
    const char* caption;  // the value's frame caption
    AlignGroup group;     // the frame around the value's frame
    SliderRange range;
    DesignValue design;
    EepromPlace eeprom;
    LivePlace live;
    AlignKind kind;
    ChannelQuantity recompute;  // channels recomputed after the write, None for none
    const char* summaryLabel;   // Summary label whose element 1 shows the box's text, or nullptr
    const char* toolTip;        // the box's tool tip
};

// One row of the "Per Channel Values" grid: a value for each channel.
struct ChannelValueRow {
    ChannelQuantity quantity;
    const char* caption;
    qint16 min;  // entries outside min..max (the tool tip's range) are refused
    qint16 max;
    const char* toolTip;
    EepromPlace eeprom;   // 8 per-channel bytes: channel i at offset + i
    LivePlace live;       // written only while the radio uses channel i
    bool powerEntryBit;   // the power-changed test bit is set after an entry
    const char* summary;  // Summary label array: element i + 1 shows channel i
};

constexpr int kChannelCount = 8;

std::span<const AlignmentValue> alignmentValues();
std::span<const AlignGroupSpec> alignmentGroups();
std::span<const ChannelValueRow> channelValueRows();

// The value's name, as plans and the programming record give it: its
// caption, with its band edge for the band-edge values ("Audio PA Gain",
// "Lower Band Edge Deviation", "TX Low Power"). Never translated.
QString alignmentValueName(const AlignmentValue& value);

// Look-ups; nullptr when nothing matches.
const AlignmentValue* alignmentValueForSlider(int slider);
const AlignmentValue* alignmentValueForBox(int box);
const AlignGroupSpec* alignmentGroup(AlignGroup group);
const ChannelValueRow* channelValueRow(ChannelQuantity quantity);

// The value that holds a quantity's lower or upper band edge (deviation,
// balance), or its band-wide power (TX low, high power).
const AlignmentValue& bandEdgeValue(ChannelQuantity quantity, bool upper);
const AlignmentValue& bandPowerValue(ChannelQuantity quantity);

// Where DecodedRadio::alignValues holds the value.
std::size_t decodedIndex(const AlignmentValue& value);

}  // namespace korv
