#pragma once
// Feeds the firmware model as the line would, one character at a time.

#include "RadioFirmware.h"

#include <string>

namespace sim::testing {

// Everything the radio sends back (echoes and replies) for `text` sent at `atMs`.
inline std::string feed(RadioFirmware& radio, const std::string& text, std::int64_t atMs = 0) {
    std::string out;
    for (const char ch : text) {
        const Response r = radio.receive(ch, atMs);
        out += r.echo + r.reply;
    }
    return out;
}

}  // namespace sim::testing
