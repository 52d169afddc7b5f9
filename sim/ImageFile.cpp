/*
 * Converts between an EEPROM image in memory and its line of hex text, using the hex helpers
 * declared with the radio model. Both directions signal failure through the return value and write
 * the reason only if `error` is not null.
 */
#include "ImageFile.h"

#include <cstdio>
#include <fstream>

namespace sim {

std::optional<Eeprom> loadImage(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    Eeprom eeprom{};
    if (line.size() < eeprom.size() * 2) {
        if (error)
            *error = path + " holds " + std::to_string(line.size()) + " hex characters, not 1024";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < eeprom.size(); ++i) {
        const int value = hexByte(line, 2 * i);
        if (value < 0) {
            // Counts characters from 1 for the reader: a bad pair at i = 3 is reported as
            // character 7.
            if (error) *error = path + ": not hex at character " + std::to_string(2 * i + 1);
            return std::nullopt;
        }
        eeprom[i] = static_cast<std::uint8_t>(value);
    }
    return eeprom;
}

bool saveImage(const std::string& path, const Eeprom& eeprom, std::string* error) {
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes this stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toHex(eeprom.data(), eeprom.size()) << "\r\n";
        // Pushes buffered text out, so a failed write shows in the stream state tested next.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot replace " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace sim
