#pragma once
// Reading the radio: the EEPROM dump and the RAM option bytes, decoded
// into one record, and the session's copy of what the other routines work
// from (band, channel frequencies, band edges, option bytes). The main
// window fills its pages from the record; the command line prints it.

#include "RadioDecoding.h"

namespace korv {

class RadioMemory;
class RadioSession;

// Dumps the EEPROM into the session's image, reads the option bytes into the
// session's cache, decodes the unit and keeps its band, channel and edge
// values in the session. `previousTxTexts` are what the TX boxes showed
// before, which channels 3 to 8 keep in QLNK mode. Holds the busy lock
// for the reads.
DecodedRadio readRadio(RadioMemory& memory, RadioSession& session,
                       const ChannelTexts& previousTxTexts = {});

// After a restart, which puts the on/off settings back to their power-on
// values and leaves the EEPROM as it was: reads the option bytes again into
// the session's cache and decodes the unit from the session's image, without
// a second dump.
DecodedRadio readSettingsAgain(RadioMemory& memory, RadioSession& session);

// What the settings are expected to be after a restart, without asking the
// radio: the option bytes as it loads them at power-on from their homes in
// the session's image (ram::kOptionByteHomes), kept in the session's cache
// and decoded with the image. A radio that keeps its settings there holds
// the same after the restart as before it.
DecodedRadio settingsAtPowerOn(RadioSession& session);

}  // namespace korv
