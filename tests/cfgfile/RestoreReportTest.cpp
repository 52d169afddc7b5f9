// The report after a restore names the bytes that did not take one by one,
// the first twelve of them, and counts the rest.

#include "ConfigFileFormat.h"
#include "RestoreRig.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(RestoreReport, NamesUpToTwelveBytesThatDidNotTakeAndCountsTheRest) {
    struct Case {
        int differing;  // bytes of the file other than the radio's
        int named;
        const char* more;  // the last line; empty: none
    };
    const Case cases[] = {
        {1, 1, ""},
        {3, 3, ""},
        {12, 12, ""},
        {13, 12, "\nand 1 more"},
    };
    const QString unit = imageOf(sim::SampleUnit::Uhf);
    static const QRegularExpression namedByte(
        QStringLiteral("\n(\\d+) \\(0x[0-9A-F]{3}\\): ([0-9A-F]{2}), ([0-9A-F]{2})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.differing);
        // The radio refuses every write: each byte the file changes stays as it was.
        RestoreRig rig(sim::SampleUnit::Uhf, sim::Faults{.wrongKey = true});
        QString image = unit;
        constexpr int kFirst = 100;  // inside the channel run, 86 - 229
        for (int i = 0; i < c.differing; ++i) {
            const int offset = kFirst + i;
            const int value = unit.mid(2 * offset, 2).toInt(nullptr, 16) ^ 0x01;
            image.replace(2 * offset, 2,
                          QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
        }
        const QString file = rig.path(QStringLiteral("unit.cfg"));
        putFile(file, configFileLine(image));
        rig.choices = {file};
        rig.files.EEPROM_Restore();

        ASSERT_EQ(rig.radio.prompts.messages.size(), 1);
        const QString& report = rig.radio.prompts.messages.front();
        EXPECT_TRUE(
            report.contains(QStringLiteral("%1 of the file's bytes did not take").arg(c.differing)))
            << report.toStdString();
        int named = 0;
        for (const auto& match : namedByte.globalMatch(report)) {
            const int offset = match.captured(1).toInt();
            EXPECT_EQ(offset, kFirst + named);
            EXPECT_EQ(match.captured(2), image.mid(2 * offset, 2));
            EXPECT_EQ(match.captured(3), unit.mid(2 * offset, 2));
            ++named;
        }
        EXPECT_EQ(named, c.named) << report.toStdString();
        if (*c.more != '\0') {
            EXPECT_TRUE(report.endsWith(QLatin1String(c.more))) << report.toStdString();
        } else {
            EXPECT_FALSE(report.contains(QStringLiteral("more"))) << report.toStdString();
        }
    }
}
