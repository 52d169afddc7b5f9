#pragma once
// The state the whole program shares about the radio and the link: the
// link-failed flag, the busy lock, the cached option bytes and the
// EEPROM image. One object, made by main() and handed to every window; a test
// makes a fresh one.

#include "Band.h"
#include "EepromBytes.h"
#include "RamMap.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace korv {

class RadioSession {
public:
    // The link has failed; the next exchange starts with the recovery.
    bool CommFailed = false;
    // The radio's EEPROM as last dumped.
    EepromBytes EepromImage;

    // Copies of the radio's RAM option bytes, in the order of ram::kOptionBytes.
    std::array<qint16, ram::kOptionByteCount> OptionByteCache{};
    // The cache slot of a RAM address, or -1 when that byte is not cached.
    static int optionCacheSlot(int address);

    // What the last read of the radio found (set while the pages are filled).
    Band RadioBand = Band::Vhf;
    qint16 BandLowMhz = 0;
    qint16 BandHighMhz = 0;
    // Stored TX frequency of channels 1 to 8 in whole kHz; entry 8 is spare.
    std::array<qint32, 9> TxChannelKhz{};
    qint32 LowerEdgeKhz = 0;
    qint32 UpperEdgeKhz = 0;
    // The radio's channel in use (0-7) as last read.
    int LastChannelSeen = 0;
    // Set while the main window fills its pages: the pages' handlers write
    // nothing into the radio then.
    bool PagesLoading = false;
    // While a change spread over several writes is under way (a restore, a
    // channel frequency), what a link failure would leave in the radio and
    // how to mend it, in words for the user; while a save reads the radio,
    // that its file was left alone; empty otherwise. The link's
    // recovery tells it before it ends the program.
    QString ChangeInProgress;
    // Set by the windows while one of their changes is written: makes the
    // whole note for a change cut off half-way, from what its writes did so
    // far, given the ChangeInProgress text as the change's own advice.
    std::function<QString(const QString& advice)> describeCutOff;
    // What a link failure now would leave in the radio, for the user; empty
    // when no change is under way.
    QString cutOffNote() const {
        return describeCutOff ? describeCutOff(ChangeInProgress) : ChangeInProgress;
    }

    // The busy lock: windows are disabled while it is held. A BusyScope holds
    // it around a piece of work and releases it; each exchange with the
    // radio takes it too (taking it twice is harmless) and leaves the release
    // to the scope around it.
    void BeginBusy();
    bool Busy() const { return busy_; }
    // Windows register here to be disabled and enabled with the lock; a
    // window removes its listener with the returned handle when it goes.
    int addBusyListener(std::function<void(bool busy)> listener);
    void removeBusyListener(int handle);

private:
    friend class BusyScope;
    void EndBusy();

    bool busy_ = false;
    int busyScopes_ = 0;  // BusyScopes alive
    int nextListener_ = 0;
    std::vector<std::pair<int, std::function<void(bool)>>> busyListeners_;
};

// Holds the busy lock for the life of the object, around the exchanges of
// one piece of work, and releases it on every way out. Scopes nest: one made
// while another lives (a routine with its own, called by a caller with one)
// neither takes nor releases the lock, so it is released once, by the
// outermost scope, also when a bare exchange took it before that scope began.
class BusyScope {
public:
    explicit BusyScope(RadioSession& session);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RadioSession& session_;
};

// Holds a note in the session's ChangeInProgress for the life of the object,
// around the writes of one change; the note it replaced comes back after.
class ChangeInProgressNote {
public:
    ChangeInProgressNote(RadioSession& session, const QString& note)
        : session_(session), replaced_(session.ChangeInProgress) {
        session_.ChangeInProgress = note;
    }
    ~ChangeInProgressNote() { session_.ChangeInProgress = replaced_; }
    ChangeInProgressNote(const ChangeInProgressNote&) = delete;
    ChangeInProgressNote& operator=(const ChangeInProgressNote&) = delete;

private:
    RadioSession& session_;
    QString replaced_;
};

}  // namespace korv
