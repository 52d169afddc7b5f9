#include "OptionPairs.h"

#include <QtGlobal>

#include <cstring>
#include <stdexcept>

namespace korv {

const std::array<OptionPair, kOptionPairCount> kOptionPairs{{
    // Microphone muted or live.
    {"Frame1(3)",
     QT_TRANSLATE_NOOP("image", "Microphone Mute"),
     {"Option1", QT_TRANSLATE_NOOP("image", "Mute")},
     {"Option2", QT_TRANSLATE_NOOP("image", "Unmute")}},
    // What the CSN input selects: the TX power, or channel 1 or 2.
    {"Frame2",
     QT_TRANSLATE_NOOP("image", "CSN Input"),
     {"Option3", QT_TRANSLATE_NOOP("image", "High/Low Power")},
     {"Option4", QT_TRANSLATE_NOOP("image", "QLNK Channel 1/2")}},
    // Transmit audio pre-emphasised or flat.
    {"Frame3",
     QT_TRANSLATE_NOOP("image", "TX Pre-emphasis"),
     {"Option5", QT_TRANSLATE_NOOP("image", "Pre")},
     {"Option6", QT_TRANSLATE_NOOP("image", "Flat")}},
    // No transmitting while the channel is busy.
    {"Frame4",
     QT_TRANSLATE_NOOP("image", "Busy Channel TX Lockout"),
     {"Option7", QT_TRANSLATE_NOOP("image", "On")},
     {"Option8", QT_TRANSLATE_NOOP("image", "Off")}},
    // Own transmit audio heard on the audio amplifier.
    {"Frame5",
     QT_TRANSLATE_NOOP("image", "Audio PA TX Sidetone"),
     {"Option9", QT_TRANSLATE_NOOP("image", "On")},
     {"Option10", QT_TRANSLATE_NOOP("image", "Off")}},
    // Receive audio de-emphasised or flat.
    {"Frame6",
     QT_TRANSLATE_NOOP("image", "RX De-emphasis"),
     {"Option11", QT_TRANSLATE_NOOP("image", "De")},
     {"Option12", QT_TRANSLATE_NOOP("image", "Flat")}},
    // Transmit timeout timer; the seconds are in Text15 of the same frame.
    {"Frame7",
     QT_TRANSLATE_NOOP("image", "TX Timeout Timer"),
     {"Option13", QT_TRANSLATE_NOOP("image", "On")},
     {"Option14", QT_TRANSLATE_NOOP("image", "Off")}},
    // Squelch opened by signal strength or by noise.
    {"Frame8",
     QT_TRANSLATE_NOOP("image", "Squelch Type"),
     {"Option15", QT_TRANSLATE_NOOP("image", "RSSI")},
     {"Option16", QT_TRANSLATE_NOOP("image", "Noise")}},
    // Discriminator output coupling.
    {"Frame9",
     QT_TRANSLATE_NOOP("image", "RX Discriminator Coupling"),
     {"Option17", QT_TRANSLATE_NOOP("image", "AC")},
     {"Option18", QT_TRANSLATE_NOOP("image", "DC")}},
    // PTT (RTS) input polarity.
    {"Frame10",
     QT_TRANSLATE_NOOP("image", "PTT (RTS) Input Logic Level"),
     {"Option19", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option20", QT_TRANSLATE_NOOP("image", "Active Low")}},
    // DCD output polarity.
    {"Frame26",
     QT_TRANSLATE_NOOP("image", "DCD Output Logic Level"),
     {"Option21", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option22", QT_TRANSLATE_NOOP("image", "Active Low")}},
    // CTS output polarity.
    {"Frame27",
     QT_TRANSLATE_NOOP("image", "CTS Output Logic Level"),
     {"Option23", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option24", QT_TRANSLATE_NOOP("image", "Active Low")}},
    // Squelch in use, or the receiver never muted.
    {"Frame28",
     QT_TRANSLATE_NOOP("image", "Squelch Enable"),
     {"Option25", QT_TRANSLATE_NOOP("image", "On")},
     {"Option26", QT_TRANSLATE_NOOP("image", "Never Mute")}},
}};

const OptionButtonSpec& optionButton(const char* name) {
    for (const OptionPair& pair : kOptionPairs) {
        if (std::strcmp(pair.first.name, name) == 0) return pair.first;
        if (std::strcmp(pair.second.name, name) == 0) return pair.second;
    }
    throw std::logic_error(std::string("no option button ") + name);
}

}  // namespace korv
