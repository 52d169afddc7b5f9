// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `diff` and the plan's form: fields compared by
// meaning, the README's plan against the schema.

#include "CliFixture.h"

#include "../image/SampleUnitValues.h"
#include "AlignmentTable.h"
#include "CliRun.h"
#include "CliWording.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "ExpectedForm.h"
#include "FieldMap.h"
#include "FileNodes.h"
#include "FileSizeLimit.h"
#include "ImageBytes.h"
#include "ImageFile.h"
#include "ProgrammingHistory.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "RestoreRanges.h"
#include "SampleImages.h"
#include "SchemaCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korv;
using namespace korv::clitest;

namespace {

// Runs `diff` and `schema` as a script would and judges them by exit status and by what they
// print. `diff` ends with 0 when nothing differs, with 1 and the changes on standard output, or
// with 2 and the reason on standard error when an input cannot be used. Configuration files are
// compared byte by byte, plans by the values they stand for. The printed schema is compared with
// an expected object, and the README's example is then held against the schema, once as it stands
// and once spoilt.
TEST(Cli, DiffNamesChangedFieldsAndShowsUnnamedBytesByOffset) {
    QTemporaryDir dir;
    QString image;
    // Two upper-case hex digits for each byte, so byte n stands at character 2 * n. The values run
    // from 00 to FA and start again at offset 251, so FF occurs nowhere and writing it below is a
    // change at whichever offset it lands. Offset 7 holds 07, the old value in the expected text.
    for (int i = 0; i < EepromBytes::kBytes; ++i)
        image += QStringLiteral("%1").arg(i % 251, 2, 16, QLatin1Char('0')).toUpper();
    QString changed = image;
    changed.replace(2 * offsets::kTxFreq, 2, QStringLiteral("FF"));  // inside a named field
    changed.replace(2 * 7, 2, QStringLiteral("FF"));                 // a byte no field names
    const QString a = writeConfig(dir, QStringLiteral("a.cfg"), image);
    const QString b = writeConfig(dir, QStringLiteral("b.cfg"), changed);

    const Field* txField = nullptr;
    // Finds the field whose half-open range, offset up to but not including offset + length, holds
    // the changed byte. Looking it up keeps the expected text right if the field's name or length
    // changes in the map.
    for (const Field& field : fieldMap()) {
        if (field.offset <= offsets::kTxFreq && offsets::kTxFreq < field.offset + field.length)
            txField = &field;
    }
    ASSERT_NE(txField, nullptr);
    // A named field is shown whole, old bytes and new, although only one of its bytes changed; the
    // byte outside the fields is shown alone by its offset. The text is compared exactly, so this
    // order of the two lines is part of what is tested.
    const QString expected =
        QStringLiteral("%1 (offset %2, %3 bytes): %4 -> %5\noffset 7: 07 -> FF\n")
            .arg(QLatin1String(txField->name))
            .arg(txField->offset)
            .arg(txField->length)
            .arg(image.mid(2 * txField->offset, 2 * txField->length),
                 changed.mid(2 * txField->offset, 2 * txField->length));
    const CliRun different = runCli(dir.path(), {QStringLiteral("diff"), a, b});
    EXPECT_EQ(different.exitCode, 1);
    EXPECT_EQ(different.out, expected);

    const CliRun same = runCli(dir.path(), {QStringLiteral("diff"), a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.isEmpty()) << same.out.toStdString();

    // Four digits make two bytes, far from a whole image. The file is closed before the run
    // because QFile buffers what is written, and the command would otherwise find it empty.
    QFile shortFile(dir.filePath(QStringLiteral("short.cfg")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("0123\r\n");
    shortFile.close();
    const CliRun bad = runCli(dir.path(), {QStringLiteral("diff"), a, shortFile.fileName()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("short.cfg"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
}

// Two plans compared without a radio: by what a unit would store, every
// problem named with status 2.
TEST_F(CliApplyWithSim, TwoPlansAreComparedByMeaning) {
    // `first` is the old side and `second` the new one, as in "150.01250 -> 150.01500". With
    // status 1 `shown` must be the whole output, with status 2 only a part of the error.
    struct Case {
        QByteArray first;
        QByteArray second;
        int exitCode;
        QString shown;  // on standard output for 1, on standard error for 2
    };
    // The pairs with status 0 differ in spelling only, or hold the same value. Those with status 2
    // have their problem in the second plan; a key given twice is one even when both values are
    // 30, so repeated keys must be noticed before the values are compared.
    const Case cases[] = {
        {R"({"channels":{"1":{"tx":"150.0125","rx":"0"}}})",
         R"({"channels":{"1":{"tx":"150.01250","rx":"---.-----"}}})",
         0,
         {}},
        {R"({"channels":{"1":{"rx":"0.0"}}})", R"({"channels":{"1":{"rx":"0"}}})", 0, {}},
        // On the VHF raster 150.0113 is stored as 150.0125.
        {R"({"identity":{"band":"VHF"},"channels":{"1":{"tx":"150.0113"}}})",
         R"({"identity":{"band":"VHF"},"channels":{"1":{"tx":"150.0125"}}})",
         0,
         {}},
        {R"({"channels":{"1":{"tx":"150.0125"}}})", R"({"channels":{"1":{"tx":"150.015"}}})", 1,
         QStringLiteral("channels.1.tx: 150.01250 -> 150.01500\n")},
        {R"({"channels":{"1":{"tx":"150.0125"}}})", R"({"channels":{"1":{"tx":"950.0"}}})", 2,
         QStringLiteral("channels.1.tx: 950.0 MHz")},
        {R"({"settings":{"Microphone Mute":"Mute"}})", R"({"settings":{"Microphone Mute":"mute"}})",
         2, QStringLiteral("settings.Microphone Mute: must be")},
        {R"({"txTimeoutSeconds":30})", R"({"txTimeoutSeconds":0})", 2,
         QStringLiteral("txTimeoutSeconds: must be")},
        // A stored value outside its slider's range is no problem where both agree.
        {R"({"alignment":{"Audio PA Gain":-56}})", R"({"alignment":{"Audio PA Gain":-56}})", 0, {}},
        {R"({"alignment":{"Audio PA Gain":-56}})", R"({"alignment":{"Audio PA Gain":40}})", 2,
         QStringLiteral("alignment.Audio PA Gain: must be")},
        {R"({"txTimeoutSeconds":30})", R"({"txTimeoutSeconds":30,"txTimeoutSeconds":30})", 2,
         QStringLiteral("txTimeoutSeconds: given twice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " / " + c.second.toStdString());
        const CliRun result =
            run({QStringLiteral("diff"), writePlan(c.first), writePlan(c.second)});
        EXPECT_EQ(result.exitCode, c.exitCode)
            << result.out.toStdString() << result.err.toStdString();
        // The exact comparison also shows that a field both plans agree on is not listed.
        if (c.exitCode == 1) {
            EXPECT_EQ(result.out, c.shown);
        }
        // A plan with a problem yields no partial comparison: standard output must stay empty, so
        // a script cannot take half a result for a whole one.
        if (c.exitCode == 2) {
            EXPECT_TRUE(result.err.contains(c.shown)) << result.err.toStdString();
            EXPECT_EQ(result.out, QString());
        }
    }
    // Counted once after the loop, so it covers every pair above.
    EXPECT_EQ(radioWrites(), 0);
}

// `schema` prints the form's fields and nothing else.
TEST(Cli, SchemaPrintsTheWholeSchemaOfTheForm) {
    const CliRun result = runCli(QString(), {QStringLiteral("schema")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QJsonParseError error{};
    // The parser reports an error for text after the object, so a stray line around the schema
    // fails the test. Comparing objects rather than text leaves the order of keys and the spacing
    // free, while the order inside arrays still counts.
    const QJsonObject schema = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    EXPECT_EQ(schema, korv::testing::expectedSchema());
}

// The README's example plan keeps to the schema, and the validator is no
// rubber stamp: the same plan with a setting word misspelt does not.
TEST(Cli, TheReadmesExamplePlanKeepsToTheSchema) {
    QFile readme(QStringLiteral(KORV_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The search for the code block starts at its heading, so an earlier JSON block in the README
    // is not taken by mistake. If the heading is gone, the inner search gives -1, the outer one
    // then starts at the last character and finds nothing, and the assertion below stops the test.
    const qsizetype start = text.indexOf(QStringLiteral("```json\n"),
                                         text.indexOf(QStringLiteral("### Channel plans")));
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QStringLiteral("\n```"), start);
    // The opening fence with its newline is 8 characters long, so the example starts at start + 8.
    // It ends before the newline that precedes the closing fence.
    const QString example = text.mid(start + 8, end - start - 8);
    ASSERT_TRUE(QJsonDocument::fromJson(example.toUtf8()).isObject()) << example.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), example.toUtf8()), QString());
    QString misspelt = example;
    // The quotes belong to the pattern: they match the value "Mute" but not the end of the key
    // "Microphone Mute", which has to stay intact for the problem to be reported under it.
    misspelt.replace(QStringLiteral("\"Mute\""), QStringLiteral("\"mute\""));
    // Without this, a README that no longer uses the word would leave the plan unchanged, and the
    // check below would fail without saying why.
    ASSERT_NE(misspelt, example);
    EXPECT_TRUE(korv::testing::schemaProblems(cliProgram(), misspelt.toUtf8())
                    .contains(QStringLiteral("settings/Microphone Mute")));
}

}  // namespace
