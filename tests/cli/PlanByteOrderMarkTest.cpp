// A plan saved by an editor that starts it with a UTF-8 byte-order mark is
// read as the same plan without it, duplicate keys and all; a mark anywhere
// else between the tokens is not JSON.

#include "CliRun.h"
#include "SimulatedRadio.h"

#include <QFile>

#include <gtest/gtest.h>

using korv::testing::CliRun;
using korv::testing::runCli;

namespace {

const QByteArray kMark("\xEF\xBB\xBF");
const QByteArray kReference(R"({"settings":{"TX Timeout Timer":"On"},"txTimeoutSeconds":30})");

class PlanWithMark : public korv::testing::SimulatedRadio {
protected:
    QString writePlan(const QString& name, const QByteArray& text) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    CliRun diffWithReference(const QByteArray& text) {
        return runCli(ports_, {QStringLiteral("diff"), writePlan(QStringLiteral("plan.json"), text),
                               writePlan(QStringLiteral("reference.json"), kReference)});
    }
    CliRun dryRun(const QByteArray& text) {
        return runCli(ports_,
                      {QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--quiet"),
                       QStringLiteral("apply"), writePlan(QStringLiteral("plan.json"), text),
                       QStringLiteral("--dry-run")});
    }
};

void expectSameRun(const CliRun& marked, const CliRun& plain, int exitCode) {
    EXPECT_EQ(plain.exitCode, exitCode) << plain.err.toStdString();
    EXPECT_EQ(marked.exitCode, plain.exitCode) << marked.err.toStdString();
    EXPECT_EQ(marked.out, plain.out);
    EXPECT_EQ(marked.err, plain.err);
}

TEST_F(PlanWithMark, AMarkAtTheStartIsReadAsNoMark) {
    struct Case {
        QByteArray plan;
        int diffExit;   // against the reference plan
        int applyExit;  // a dry run on the radio
        QString told;   // what the plain plan's run says on standard error, empty for nothing
    };
    const Case cases[] = {
        {kReference, 0, 0, {}},
        {R"({"settings":{"TX Timeout Timer":"On"},"txTimeoutSeconds":40})", 1, 0, {}},
        {R"({"txTimeoutSeconds":30,"txTimeoutSeconds":40})", 2, 2,
         QStringLiteral("txTimeoutSeconds: given twice")},
        {R"({"channels":{"2":{"tx":"150.0125","tx":"151"}}})", 2, 2,
         QStringLiteral("channels.2.tx: given twice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        const CliRun plainDiff = diffWithReference(c.plan);
        expectSameRun(diffWithReference(kMark + c.plan), plainDiff, c.diffExit);
        const CliRun plainApply = dryRun(c.plan);
        expectSameRun(dryRun(kMark + c.plan), plainApply, c.applyExit);
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(plainDiff.err.contains(c.told)) << plainDiff.err.toStdString();
            EXPECT_TRUE(plainApply.err.contains(c.told)) << plainApply.err.toStdString();
        }
    }
}

TEST_F(PlanWithMark, AMarkElsewhereIsTextInAStringAndNoJsonBetweenTokens) {
    struct Case {
        QByteArray plan;
        int exitCode;  // diffed against the reference plan
        QString told;  // a text standard error holds
    };
    const Case cases[] = {
        {kMark + kMark + kReference, 2, QStringLiteral("not JSON")},
        {' ' + kMark + kReference, 2, QStringLiteral("not JSON")},
        {R"({"settings":)" + kMark + R"({"TX Timeout Timer":"On"},"txTimeoutSeconds":30})", 2,
         QStringLiteral("not JSON")},
        {kReference + kMark, 2, QStringLiteral("not JSON")},
        // Inside a string the mark is text: two keys that hold it are the same key.
        {kMark + R"({"settings":{")" + kMark + R"(X":"On",")" + kMark + R"(X":"Off"}})", 2,
         QStringLiteral("X: given twice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        const CliRun result = diffWithReference(c.plan);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.told)) << result.err.toStdString();
    }
}

}  // namespace
