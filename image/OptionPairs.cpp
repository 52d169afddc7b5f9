#include "OptionPairs.h"

#include <cstring>
#include <stdexcept>

namespace korv {

const std::array<OptionPair, kOptionPairCount> kOptionPairs{{
    // Microphone muted or live.
    {"Frame1(3)", "Microphone Mute", {"Option1", "Mute"}, {"Option2", "Unmute"}},
    // What the CSN input selects: the TX power, or channel 1 or 2.
    {"Frame2", "CSN Input", {"Option3", "High/Low Power"}, {"Option4", "QLNK Channel 1/2"}},
    // Transmit audio pre-emphasised or flat.
    {"Frame3", "TX Pre-emphasis", {"Option5", "Pre"}, {"Option6", "Flat"}},
    // No transmitting while the channel is busy.
    {"Frame4", "Busy Channel TX Lockout", {"Option7", "On"}, {"Option8", "Off"}},
    // Own transmit audio heard on the audio amplifier.
    {"Frame5", "Audio PA TX Sidetone", {"Option9", "On"}, {"Option10", "Off"}},
    // Receive audio de-emphasised or flat.
    {"Frame6", "RX De-emphasis", {"Option11", "De"}, {"Option12", "Flat"}},
    // Transmit timeout timer; the seconds are in Text15 of the same frame.
    {"Frame7", "TX Timeout Timer", {"Option13", "On"}, {"Option14", "Off"}},
    // Squelch opened by signal strength or by noise.
    {"Frame8", "Squelch Type", {"Option15", "RSSI"}, {"Option16", "Noise"}},
    // Discriminator output coupling.
    {"Frame9", "RX Discriminator Coupling", {"Option17", "AC"}, {"Option18", "DC"}},
    // PTT (RTS) input polarity.
    {"Frame10",
     "PTT (RTS) Input Logic Level",
     {"Option19", "Active High"},
     {"Option20", "Active Low"}},
    // DCD output polarity.
    {"Frame26", "DCD Output Logic Level", {"Option21", "Active High"}, {"Option22", "Active Low"}},
    // CTS output polarity.
    {"Frame27", "CTS Output Logic Level", {"Option23", "Active High"}, {"Option24", "Active Low"}},
    // Squelch in use, or the receiver never muted.
    {"Frame28", "Squelch Enable", {"Option25", "On"}, {"Option26", "Never Mute"}},
}};

const OptionButtonSpec& optionButton(const char* name) {
    for (const OptionPair& pair : kOptionPairs) {
        if (std::strcmp(pair.first.name, name) == 0) return pair.first;
        if (std::strcmp(pair.second.name, name) == 0) return pair.second;
    }
    throw std::logic_error(std::string("no option button ") + name);
}

}  // namespace korv
