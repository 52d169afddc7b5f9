#pragma once
// korv-radio-sim on port 1 of a temporary ports folder, for the tests of
// the command line that need a radio (or just a usable port).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace korv::testing {

class SimulatedRadio : public ::testing::Test {
protected:
    void SetUp() override {
        ports_ = dir_.filePath(QStringLiteral("ports"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), ports_);
        sim_.setProcessEnvironment(env);
        sim_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
                   {QStringLiteral("--port"), QStringLiteral("1")});
        ASSERT_TRUE(sim_.waitForStarted(5000));
        const QString port1 = ports_ + QStringLiteral("/com1");
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(port1) && !deadline.hasExpired()) QThread::msleep(10);
        ASSERT_TRUE(QFileInfo::exists(port1));
    }
    void TearDown() override {
        sim_.terminate();
        sim_.waitForFinished(5000);
    }

    QTemporaryDir dir_;
    QString ports_;
    QProcess sim_;
};

}  // namespace korv::testing
