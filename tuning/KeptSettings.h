#pragma once
// The on/off settings the technician chose in this run, of those the radio
// keeps in its RAM option bytes: for each, the button last clicked. A restart
// may put the radio's settings back to their power-on values; what the radio
// holds afterwards is compared with these, and a setting it lost is written
// again. The transmit timeout is not among them: the EEPROM keeps it.

#include "OptionBytes.h"

#include <QString>
#include <QStringList>

#include <array>

namespace korv {

class KeptSettings {
public:
    // A click on `button` ("Option2") that went to the radio; a button of a
    // setting outside the option bytes is not kept.
    void clicked(const QString& button);
    // Nothing chosen any more: another unit, or a restore that brings its own.
    void forget() { chosen_.fill(nullptr); }
    bool empty() const;

    // The buttons last clicked whose setting the radio, holding `held`,
    // shows otherwise, in the order of the readings.
    QStringList lost(const OptionByteValues& held) const;
    // The caption of the button the radio, holding `held`, selects in the
    // setting of `button` ("Unmute"); empty for a button that is not kept.
    static QString heldCaption(const QString& button, const OptionByteValues& held);

private:
    // Per reading of kOptionReadings: the button last clicked, or nullptr.
    std::array<const char*, kOptionReadings.size()> chosen_{};
};

}  // namespace korv
