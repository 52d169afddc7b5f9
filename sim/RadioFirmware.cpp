/*
 * Turns a stream of single characters into echoes, replies and changes to a model RAM and EEPROM.
 * receive() builds the echo and gathers command text, and complete() tries that text after each
 * added character, clearing it once served. Reads answer straight from RAM, while writes go into
 * RAM first and can then trigger an EEPROM request or a channel change. A restart or power-on
 * rebuilds RAM from the EEPROM, so only what has reached the EEPROM outlives it. Faults are
 * applied as characters and replies pass through, and the caller supplies the clock.
 */
#include "RadioFirmware.h"

#include "PowerOnRam.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

// The block lies in RAM as count (0x63), address high and low (0x64, 0x65), request (0x66), key
// (0x67, 0x68), data (0x69 to 0x70) and write request (0x71). The data area therefore holds 8
// bytes, which is the limit serveCommandBlock() puts on a write.
constexpr std::size_t kCommandBlock = 0x63;
constexpr std::size_t kRequest = 0x66;
constexpr std::size_t kKeyHigh = 0x67;
constexpr std::size_t kData = 0x69;
constexpr std::size_t kWriteRequest = 0x71;
constexpr std::uint8_t kReadRequest = 0x40;
constexpr std::uint8_t kDumpRequest = 0x20;
constexpr std::uint8_t kWriteFlag = 0x80;
constexpr std::size_t kTestControl = 153;
constexpr std::uint8_t kChannelSelectEnable = 0x20;  // bit 5 of the test control byte
constexpr std::size_t kChannelSelect = 0xC9;
constexpr std::size_t kUpdateFlags = 0x98;
constexpr std::uint8_t kOptionsChanged = 0x01;  // bit 0 of the update flags byte
constexpr std::size_t kRamReadBytes = 16;
// Counts the whole text from '*' on. A write spends 7 characters on "*02AAAA" and one on the CR,
// so 36 data bytes (80 characters) fit.
constexpr std::size_t kLongestCommand = 80;
const std::string kLineEnd = "\r\n";

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// Joins two hex bytes, high one first: "00F8" gives 0x00F8, or 248. Text that is too short or not
// hex gives -1, which no valid word can equal.
int hexWord(const std::string& text, std::size_t pos) {
    const int high = hexByte(text, pos);
    const int low = hexByte(text, pos + 2);
    return (high < 0 || low < 0) ? -1 : (high << 8) | low;
}

bool isOptionByte(std::size_t address) {
    return std::any_of(kOptionHomes.begin(), kOptionHomes.end(),
                       [address](const OptionHome& home) { return home.ram == address; });
}

}  // namespace

std::string toHex(const std::uint8_t* bytes, std::size_t count) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

// The length check comes first, so callers may pass a position at or past the end of the text and
// get -1.
int hexByte(const std::string& text, std::size_t pos) {
    if (pos + 2 > text.size()) return -1;
    const int high = hexDigit(text[pos]);
    const int low = hexDigit(text[pos + 1]);
    return (high < 0 || low < 0) ? -1 : (high << 4) | low;
}

// The wrong-key fault is applied once, here: every bit of the key is flipped, so it can never
// match the given one, and changing wrongKey later through faults() has no effect. A channel
// outside 0-7 is clamped, so 9 becomes 7.
RadioFirmware::RadioFirmware(const Eeprom& eeprom, std::uint16_t writeKey, Faults faults,
                             int hardwareChannel)
    : eeprom_(eeprom),
      writeKey_(faults.wrongKey ? static_cast<std::uint16_t>(writeKey ^ 0xFFFF) : writeKey),
      faults_(faults),
      hardwareChannel_(std::clamp(hardwareChannel, 0, kChannels - 1)) {
    initPowerOnRam(eeprom_, ram_, hardwareChannel_);
}

int RadioFirmware::channelInUse() const {
    return ram_[kChannelInUse];
}

std::string RadioFirmware::state() const {
    return "channel " + std::to_string(channelInUse() + 1) + " in use (hardware channel " +
           std::to_string(hardwareChannel_ + 1) + "), " +
           (transmitting_ ? "transmitting" : "receiving") + ", " +
           (monitoring_ ? "monitoring (squelch open)" : "squelch closed");
}

// Everything a restart or power-on puts back: RAM on the hardware channel,
// transmitter and squelch off.
void RadioFirmware::restart(const std::string& why) {
    initPowerOnRam(eeprom_, ram_, hardwareChannel_);
    transmitting_ = monitoring_ = false;
    note(why);
    noteState();
}

// A power cut loses RAM before anything can be stored: only a restart the
// firmware is asked for keeps the settings.
void RadioFirmware::storeChangedSettings() {
    // Must run before restart(), which overwrites the RAM bytes copied here. One flag covers all
    // four option bytes, so all four are stored whichever of them changed.
    if ((ram_[kUpdateFlags] & kOptionsChanged) == 0) return;
    std::string stored;
    for (const OptionHome& home : kOptionHomes) {
        eeprom_[home.eeprom] = ram_[home.ram];
        stored += (stored.empty() ? "" : " ") + toHex(&ram_[home.ram], 1);
    }
    note("settings stored for the restart: " + stored);
    if (onEepromWritten) onEepromWritten();
}

void RadioFirmware::powerOff() {
    powered_ = false;
    command_.clear();
    note("power off");
}

void RadioFirmware::powerOn() {
    powered_ = true;
    command_.clear();
    restart("power on");
}

Response RadioFirmware::receive(char ch, std::int64_t nowMs) {
    Response out;
    // Characters that arrive while the radio is off or deaf get no echo and are not counted, so
    // they do not shift the drop and garbage faults.
    if (!powered_ || nowMs < deafUntil_) return out;
    ++received_;
    // With dropEvery at 3, characters 3, 6 and 9 vanish: no echo, and the command text lacks them.
    if (faults_.dropEvery > 0 && received_ % static_cast<unsigned>(faults_.dropEvery) == 0) {
        note("character lost on the line");
        return out;
    }
    // Counts only characters that were not dropped, so the garbage interval is measured in echoed
    // characters.
    ++echoed_;
    if (faults_.garbageEvery > 0 && echoed_ % static_cast<unsigned>(faults_.garbageEvery) == 0) {
        out.echo += '~';
    }
    out.echo += ch;
    if (!faults_.echoOnce) out.echo += ch;

    if (ch == '?') {
        command_.clear();
        // Logs once per run: the fifth '?' in a row takes the count past 4, and any other echoed
        // character resets it.
        if (++questionRun_ == 4) note("???? echoed");
        return out;
    }
    questionRun_ = 0;
    if (ch == '*') {
        command_ = "*";
    } else if (!command_.empty()) {
        command_ += ch;
        // Has to be noted before complete(), which clears command_ when it serves the command.
        const bool resync = command_ == "*06";
        complete(out.reply, nowMs);
        // Checked after complete(), so a CR arriving as character 81 still ends its command. Any
        // other character there discards the text, and what follows is ignored until the next '*'.
        if (command_.size() > kLongestCommand) command_.clear();
        // Reply faults hit the memory commands; the link can still be restored.
        if (!resync && faults_.noReplies) out.reply.clear();
        // Runs after the noReplies step, so a suppressed reply stays empty, and addNoise() then
        // leaves it alone without using up a count.
        if (!resync && faults_.shortReplies) out.reply.resize(out.reply.size() / 2);
        if (!resync) addNoise(out.reply);
    }
    return out;
}

// Serves command_ if it is complete; clears it once served.
void RadioFirmware::complete(std::string& reply, std::int64_t nowMs) {
    const std::string& c = command_;
    if (c == "*06") {
        reply = resyncTail;
        note("re-synchronised (*06)");
    } else if (c == "*00") {
        // With nowMs at 1000, characters before 1300 are ignored. The final '0' of "*00" is still
        // echoed, because receive() built its echo before calling here.
        deafUntil_ = nowMs + kRestartDeafMs;
        if (keepSettings_) storeChangedSettings();
        restart("restart (*00)");
    } else if (c == "*911" || c == "*910") {
        transmitting_ = c == "*911";
        note(transmitting_ ? "transmitter keyed (*911)" : "transmitter unkeyed (*910)");
        noteState();
    } else if (c == "*932" || c == "*931") {
        monitoring_ = c == "*932";
        note(monitoring_ ? "squelch opened (*932)" : "squelch closed (*931)");
        // A RAM read has no CR: it is complete at its seventh character, the last address digit.
        noteState();
    } else if (c.size() == 7 && c.compare(0, 3, "*03") == 0) {
        const int address = hexWord(c, 3);
        if (address >= 0) {
            std::uint8_t bytes[kRamReadBytes];
            for (std::size_t i = 0; i < kRamReadBytes; ++i) {
                // Addresses wrap at 256: "*0300F8" reads 248 to 255 and then 0 to 7.
                bytes[i] = ram_[(static_cast<std::size_t>(address) + i) % ram_.size()];
            }
            reply = kLineEnd + toHex(bytes, kRamReadBytes) + kLineEnd;
            note("read RAM " + c.substr(3));
        } else {
            note("bad address in " + c);
        }
    } else if (c.compare(0, 3, "*02") == 0 && c.back() == '\r') {
        writeRam(reply);
    } else if (c.back() == '\r' || (c.size() >= 4 && c.compare(0, 2, "*9") == 0)) {
        // A "*9" command has no CR either, so its fourth character settles it: "*91" waits, "*915"
        // is logged as unknown. Other unknown text is held until a CR ends it.
        note("unknown command " + c.substr(0, c.size() - (c.back() == '\r')));
    } else {
        return;  // not complete yet
    }
    command_.clear();
}

// Memory replies are CR LF, hex text, CR LF; the noise hits the hex text.
void RadioFirmware::addNoise(std::string& reply) {
    if (faults_.noisyReplies <= 0 || reply.size() <= 2 * kLineEnd.size()) return;
    const std::size_t hexChars = reply.size() - 2 * kLineEnd.size();
    // An offset past the end falls on the last hex character; noiseAt 0 gives index 2, just after
    // the CR LF.
    const std::size_t at = kLineEnd.size() + std::min(faults_.noiseAt, hexChars - 1);
    // For example '0' (0x30) becomes 'p' (0x70), and 'A' (0x41) becomes the control character
    // 0x01.
    reply[at] = static_cast<char>(reply[at] ^ 0x40);
    --faults_.noisyReplies;
    note("noise on the reply's character " + std::to_string(at - kLineEnd.size()));
}

// Stores the bytes first and acts on them afterwards, so the command block and the channel select
// see the whole write. "*02006310010040\r" sets count 16, address 0x0100 and request 0x40, and is
// answered with 32 hex digits between line ends.
void RadioFirmware::writeRam(std::string& reply) {
    const std::string& c = command_;
    const std::size_t hexEnd = c.size() - 1;  // before the CR
    const int start = hexWord(c, 3);
    // Seven characters hold the command and address, and the rest must form whole pairs. An
    // address with no data passes and stores nothing.
    if (start < 0 || hexEnd < 7 || (hexEnd - 7) % 2 != 0) {
        note("malformed write " + c.substr(0, hexEnd));
        return;
    }
    std::size_t address = static_cast<std::size_t>(start);
    bool reachedBlock = false;
    bool reachedSelect = false;
    for (std::size_t pos = 7; pos < hexEnd; pos += 2, ++address) {
        const int value = hexByte(c, pos);
        // Pairs are stored as they are parsed, so those before a bad one are already in RAM; the
        // return skips the command block and the channel select.
        if (value < 0) {
            note("malformed write " + c.substr(0, hexEnd));
            return;
        }
        if (faults_.settingsLocked && isOptionByte(address % ram_.size())) {
            note("option byte write ignored: settings locked");
        } else {
            ram_[address % ram_.size()] = static_cast<std::uint8_t>(value);
        }
        // Only a write that covers 0x66 runs the block. Setting the write request at 0x71 alone
        // does nothing until 0x66 is written too.
        if (address % ram_.size() == kRequest) reachedBlock = true;
        if (address % ram_.size() == kChannelSelect) reachedSelect = true;
    }
    if (reachedBlock) {
        serveCommandBlock(reply);
    } else {
        note("write RAM " + c.substr(3, 4) + " " + c.substr(7, hexEnd - 7));
    }
    if (reachedSelect) followChannelSelect();
}

// The channel select byte takes effect only while the test control byte
// hands the channel choice to the serial line; otherwise the channel-select
// inputs keep it.
void RadioFirmware::followChannelSelect() {
    const int chosen = ram_[kChannelSelect];
    // Bytes 153 and 201 are too far apart for one command of the allowed length, so the enable bit
    // must already be set when the select byte arrives. Setting it afterwards does not act on a
    // select byte written earlier.
    if ((ram_[kTestControl] & kChannelSelectEnable) == 0) {
        note("channel select " + std::to_string(chosen) +
             " ignored: the test control byte leaves the channel to the hardware");
    } else if (chosen >= kChannels) {
        note("channel select " + std::to_string(chosen) + " ignored: no such channel");
    } else {
        useChannel(eeprom_, ram_, chosen);
        note("channel select " + std::to_string(chosen) + " followed");
        noteState();
    }
}

void RadioFirmware::serveCommandBlock(std::string& reply) {
    const std::size_t count = ram_[kCommandBlock];
    const std::size_t address =
        (static_cast<std::size_t>(ram_[kCommandBlock + 1]) << 8) | ram_[kCommandBlock + 2];
    char where[32];
    std::snprintf(where, sizeof where, "%04zX n=%zu", address, count);
    const std::uint8_t request = ram_[kRequest];
    if (request == kReadRequest) {
        std::string hex;
        // A count of 0 gives a reply of just the two line ends. Addresses wrap at 512, so 4 bytes
        // from 0x01FE come from 0x1FE, 0x1FF, 0 and 1.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t byte = eeprom_[(address + i) % eeprom_.size()];
            hex += toHex(&byte, 1);
        }
        reply = kLineEnd + hex + kLineEnd;
        ram_[kRequest] = 0;
        note(std::string("EEPROM read ") + where);
    } else if (request == kDumpRequest) {
        reply = kLineEnd + toHex(eeprom_.data(), eeprom_.size()) + kLineEnd;
        ram_[kRequest] = 0;
        note("EEPROM dump");
    } else if (request == 0 && ram_[kWriteRequest] == kWriteFlag) {
        // Cleared before the key is checked, so a refused write uses up its request as well.
        ram_[kWriteRequest] = 0;
        // High byte first: 0x12 at 0x67 and 0x34 at 0x68 make 0x1234.
        const std::uint16_t key =
            static_cast<std::uint16_t>((ram_[kKeyHigh] << 8) | ram_[kKeyHigh + 1]);
        if (key != writeKey_ || count > 8) {
            note(std::string("EEPROM write refused (wrong key or length) ") + where);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            eeprom_[(address + i) % eeprom_.size()] = ram_[kData + i];
        }
        note(std::string("EEPROM write ") + where + " " + toHex(&ram_[kData], count));
        // Called after the whole block is stored, so the callback sees the finished image. The
        // test matters because calling an empty std::function throws.
        if (onEepromWritten) onEepromWritten();
    } else {
        note("command block without a request");
    }
}

void RadioFirmware::note(const std::string& line) {
    if (log) log(line);
}

void RadioFirmware::noteState() {
    note("state: " + state());
}

}  // namespace sim
