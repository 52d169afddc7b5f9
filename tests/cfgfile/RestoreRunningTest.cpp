// The main window is held from the moment a restore starts, the file dialog
// included, and let go once when it ends, whether the choice was cancelled,
// the file refused or the radio written.

#include "ConfigFileFormat.h"
#include "RestoreRig.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(RestoreRunning, HoldsTheWindowFromTheFileChoiceToTheEnd) {
    struct Case {
        const char* name;
        QByteArray content;  // the chosen file's; empty: the choice is cancelled
    };
    const Case cases[] = {
        {"cancelled", {}},
        {"a file too short", "0123\r\n"},
        {"the unit's own file", configFileLine(imageOf(sim::SampleUnit::Uhf))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Uhf);
        if (!c.content.isEmpty()) {
            const QString file = rig.path(QStringLiteral("chosen.cfg"));
            putFile(file, c.content);
            rig.choices = {file};
        }
        QStringList events;
        rig.files.restoreRunning = [&events](bool running) {
            events << (running ? QStringLiteral("held") : QStringLiteral("let go"));
        };
        rig.onChoose = [&events] { events << QStringLiteral("file dialog"); };
        rig.files.EEPROM_Restore();
        EXPECT_EQ(events, QStringList({QStringLiteral("held"), QStringLiteral("file dialog"),
                                       QStringLiteral("let go")}));
    }
}
