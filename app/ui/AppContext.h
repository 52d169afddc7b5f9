#pragma once
// What every window of the program shares: the radio session, the link and
// its memory commands, the clock, prompts and the program's end.

#include "Clock.h"
#include "CommPort.h"
#include "ComponentLoader.h"
#include "RadioMemory.h"
#include "RadioSession.h"
#include "SerialLink.h"
#include "UserPrompts.h"

#include <QString>

namespace korv {

struct AppContext {
    RadioSession& session;
    Clock& clock;
    CommPort& port;
    SerialLink& link;
    RadioMemory& memory;
    UserPrompts& prompts;
    ProgramEnd& programEnd;
    ComponentLoader& components;  // makes the sliders by class name
    QString programFolder;        // holds config.txt
    QString Brand;                // the brand word of the captions, set by the start-up window
    QString dataFolder;           // holds backups/; empty: the program's folder

    // The folder whose backups/ the radios' backups go into.
    QString backupsHome() const { return dataFolder.isEmpty() ? programFolder : dataFolder; }

    // Brand + " KORV-QPSW " + major.minor.revision.
    QString caption() const;
    static QString version();
};

}  // namespace korv
