#pragma once
// The radio's RAM as the program uses it: every byte it reads or writes and
// every bit of the test-control and update-flag bytes, named once. The
// EEPROM has its own map (FieldMap.h, offsets::). Addresses are decimal, as
// the radio's documentation counts them; hex in the comments.

#include <array>
#include <cstddef>

namespace korv::ram {

// On/off settings, read at every read of the radio and changed bit by bit.
inline constexpr int kOptionA = 80;  // 0x50: CSN mode, squelch type, microphone, de-emphasis
inline constexpr int kOptionB = 81;  // 0x51: sidetone, coupling, pre-emphasis, squelch, lockout
inline constexpr int kInterfaceLevels = 82;  // 0x52: DCD output and PTT input levels
inline constexpr int kCtsLevel = 97;         // 0x61: CTS output level

// The option bytes as a read of the radio fetches them, a run of bytes to a
// read: A and B together, then the levels one by one. The session caches
// them, the decoder takes them and a bit change finds them in this order;
// one more byte here is one more everywhere.
struct RamRun {
    int first;
    int count;
};
inline constexpr std::array kOptionByteReads{RamRun{kOptionA, 2}, RamRun{kInterfaceLevels, 1},
                                             RamRun{kCtsLevel, 1}};
inline constexpr std::size_t kOptionByteCount = [] {
    std::size_t count = 0;
    for (const RamRun& run : kOptionByteReads) count += static_cast<std::size_t>(run.count);
    return count;
}();
// Every option byte's address, in that order.
inline constexpr std::array<int, kOptionByteCount> kOptionBytes = [] {
    std::array<int, kOptionByteCount> addresses{};
    std::size_t next = 0;
    for (const RamRun& run : kOptionByteReads)
        for (int i = 0; i < run.count; ++i) addresses[next++] = run.first + i;
    return addresses;
}();

// Where the radio keeps each option byte across a restart, in the order of
// kOptionBytes: the EEPROM bytes it loads them from at power-on (undecoded
// bytes that a restore copies, so the settings travel with a file).
inline constexpr std::array kOptionByteHomes{0, 1, 2, 17};
static_assert(kOptionByteHomes.size() == kOptionByteCount,
              "every option byte of kOptionByteReads has its EEPROM home here");

inline constexpr int kChannelInUse = 88;  // 0x58: index 0-7 of the channel the radio uses
inline constexpr int kLiveTimeout = 98;   // 0x62: transmit timeout in seconds, 0 = off

// The EEPROM command block: a read or write of 8 EEPROM bytes, or the dump.
inline constexpr int kEepromBlock = 99;     // 0x63: start of the block
inline constexpr int kEepromCommand = 102;  // 0x66: 0x40 reads a block, 0x20 asks for the dump
inline constexpr int kEepromWriteGo = 113;  // 0x71: 0x80 writes the block

// Live synthesizer words of the channel in use: control byte, then divider.
inline constexpr int kLiveTxControl = 120;  // 0x78
inline constexpr int kLiveTxDivider = 123;  // 0x7B
inline constexpr int kLiveRxControl = 126;  // 0x7E
inline constexpr int kLiveRxDivider = 129;  // 0x81

// Live alignment values; most have a second copy at 155-161 (0x9B-0xA1).
inline constexpr int kLiveBalance = 132;          // 0x84
inline constexpr int kLiveTxTrim = 133;           // 0x85
inline constexpr int kLiveRxTrim = 134;           // 0x86
inline constexpr int kLiveAudioPaGain = 135;      // 0x87
inline constexpr int kLiveAuxOutGain = 136;       // 0x88
inline constexpr int kLiveAuxInGain = 137;        // 0x89
inline constexpr int kLiveDeviation = 138;        // 0x8A
inline constexpr int kLiveHighPower = 140;        // 0x8C
inline constexpr int kLiveLowPower = 141;         // 0x8D
inline constexpr int kLiveCarrierOff = 142;       // 0x8E
inline constexpr int kLiveCarrierOn = 143;        // 0x8F
inline constexpr int kLiveBalanceCopy = 155;      // 0x9B
inline constexpr int kLiveTxTrimCopy = 156;       // 0x9C
inline constexpr int kLiveRxTrimCopy = 157;       // 0x9D
inline constexpr int kLiveAudioPaGainCopy = 158;  // 0x9E
inline constexpr int kLiveAuxOutGainCopy = 159;   // 0x9F
inline constexpr int kLiveAuxInGainCopy = 160;    // 0xA0
inline constexpr int kLiveDeviationCopy = 161;    // 0xA1

inline constexpr int kAudioPath = 147;     // 0x93: the audio path the radio runs on
inline constexpr int kSidetoneGate = 149;  // 0x95: see gatebits
inline constexpr int kUpdateFlags = 152;   // 0x98: see updatebits
inline constexpr int kTestControl = 153;   // 0x99: see testbits
inline constexpr int kChannelSelect =
    201;  // 0xC9: the channel to use while testbits::kChannelChosen is set
inline constexpr int kAlignmentFlag = 208;  // 0xD0: see alignbits

namespace testbits {
inline constexpr int kLiveTestEnd = 1;     // cleared to end the receive-trim live test
inline constexpr int kBandEdgeLoaded = 2;  // a band edge's words were loaded by hand
inline constexpr int kLiveTest = 4;        // the receive-trim live test runs; refreshed every 20 s
inline constexpr int kChannelChosen = 5;   // the radio uses kChannelSelect; refreshed every 60 s
inline constexpr int kPowerChanged = 6;    // a per-channel power value changed
}  // namespace testbits

namespace updatebits {
inline constexpr int kOptionsChanged = 0;
inline constexpr int kAudioPathChanged = 2;
}  // namespace updatebits

namespace gatebits {
inline constexpr int kSidetoneThroughAudioPath = 0;
}  // namespace gatebits

namespace alignbits {
inline constexpr int kValuesChanged = 7;  // the live alignment values changed
}  // namespace alignbits

}  // namespace korv::ram
