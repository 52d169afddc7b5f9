#pragma once
// The radio line's speed, set here once: the serial device opens at it, the
// simulated radio paces its characters by it, the benchmarks take their least
// times from it and the EEPROM dump's wait is sized by it. Header only, so the
// simulator can use it without anything else of the program.

namespace korv::line {

// Bits a second, 8N1 without handshaking.
inline constexpr int kBaud = 9600;
// A character on an 8N1 line: a start bit, eight data bits and a stop bit.
inline constexpr int kBitsPerCharacter = 10;
inline constexpr int kCharactersPerSecond = kBaud / kBitsPerCharacter;

// The EEPROM dump's reply: two hex characters for each of the 512 bytes.
inline constexpr int kDumpReplyCharacters = 2 * 512;

// The wait after the dump command: the reply's time on a line of `baud`
// with 60 % to spare, rounded up to a whole tenth of a second (1800 ms at
// 9600 baud).
constexpr int dumpWaitMs(int baud) {
    const long long charactersPerSecond = baud / kBitsPerCharacter;
    // The reply's time with 60 % to spare, in ms: characters * 1000 / cps * 8 / 5.
    const long long numerator = 8LL * kDumpReplyCharacters * 1000;
    const long long denominator = 5LL * charactersPerSecond;
    const long long tenths = (numerator + denominator * 100 - 1) / (denominator * 100);
    return static_cast<int>(tenths * 100);
}
inline constexpr int kDumpWaitMs = dumpWaitMs(kBaud);

}  // namespace korv::line
