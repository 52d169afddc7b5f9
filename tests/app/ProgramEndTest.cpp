// How the program ends: a link that cannot be restored ends it with a
// failing exit status, a technician's "Exit" with status 0.

#include "AppFixture.h"
#include "NormExit.h"
#include "QtPrompts.h"
#include "SerialLink.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(ProgramEnd, AFailedLinkEndsWithAFailureAndExitDoesNot) {
    struct Case {
        const char* name;
        bool radioOn;
        bool linkFailed;  // the ending tells a failure
    };
    const Case cases[] = {
        {"radio off at Program Radio", false, true},
        {"Exit after a good read", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        Program program(app.context);
        program.start(false);
        if (!c.radioOn) app.radio.firmware.powerOff();
        program.programRadio();
        if (c.radioOn) {
            program.mainWindow()->exitRequested();
            program.mainWindow()->exitDialog()->exitButton()->click();
        } else {
            EXPECT_EQ(app.radio.prompts.messages.last(), SerialLink::kProgramEnding);
        }
        // Under test the read goes on after an ending, and every exchange
        // of it ends again; the real program is gone at the first.
        EXPECT_GE(app.radio.programEnd.ends, 1);
        EXPECT_EQ(app.radio.programEnd.linkFailureEnds > 0, c.linkFailed);
    }
}

// The real end leaves the process at once; a death test watches the status.
TEST(ProgramEnd, TheProcessStatusIsZeroOnlyWhenTheUserLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CommPort port([] { return std::unique_ptr<SerialDevice>(); });
    QtProgramEnd programEnd(port);
    EXPECT_EXIT(programEnd.endProgram(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(programEnd.endProgramOnLinkFailure(), ::testing::ExitedWithCode(1), "");
}
