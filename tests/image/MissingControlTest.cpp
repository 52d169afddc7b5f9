// A look-up of a control, label or table row the program does not have
// stops the program and names what it looked for, the same way everywhere.

#include "OptionPairs.h"
#include "SummaryPage.h"

#include <gtest/gtest.h>

using namespace korv;

TEST(MissingControl, ALookUpOfWhatTheTablesDoNotHaveStopsAndNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SummaryPage page;
    EXPECT_DEATH(page.showText(QStringLiteral("Label99(1)"), QStringLiteral("x")),
                 "no Summary label named \"Label99");
    EXPECT_DEATH(page.showValue({summary::kMicrophoneMute, 2, QStringLiteral("x")}),
                 "no Summary label named \"Label34 element 2\"");
    EXPECT_DEATH(optionButton("Option99"), "no option button named \"Option99\"");

    // What the tables do name is there.
    page.showText(QStringLiteral("Label34(1)"), QStringLiteral("Mute"));
    EXPECT_EQ(page.texts().value(QLatin1String(summary::kMicrophoneMute)).value(1),
              QStringLiteral("Mute"));
    EXPECT_STREQ(optionButton("Option4").caption, "QLNK Channel 1/2");
}
