// The port over a line of the test's own: what an open clears, when a
// failed write means the adapter was pulled, and that the port is closed
// when the program lets go of it.

#include "CommErrors.h"
#include "CommPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace korv;

namespace {

// What the test tells the line to do, and what it saw; outlives the line,
// which the port owns.
struct LineScript {
    int openError = NoCommError;
    bool failWrites = false;
    QString openedPath;  // the device file an open reports
    int closes = 0;
    SerialDevice* line = nullptr;
};

class ScriptedLine final : public SerialDevice {
public:
    explicit ScriptedLine(LineScript& script) : script_(script) { script_.line = this; }

    int open(int, QString* detail) override {
        if (script_.openError != NoCommError) {
            *detail = QStringLiteral("the port is busy");
            return script_.openError;
        }
        open_ = true;
        return NoCommError;
    }
    void close() override {
        ++script_.closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    bool write(const QByteArray&) override { return !script_.failWrites; }
    QByteArray readAll() override { return {}; }
    void waitForData(int) override {}
    QString openedPath() const override { return script_.openedPath; }

private:
    LineScript& script_;
    bool open_ = false;
};

CommPort::DeviceFactory scripted(LineScript& script) {
    return [&script] { return std::make_unique<ScriptedLine>(script); };
}

}  // namespace

TEST(CommPort, AnOpenClearsTheLastFailureAndTheLostDevice) {
    LineScript script;
    CommPort port(scripted(script));
    script.openError = PortAlreadyOpen;
    ASSERT_EQ(port.open(), PortAlreadyOpen);
    EXPECT_EQ(port.lastErrorText(), QStringLiteral("the port is busy"));

    script.openError = NoCommError;
    ASSERT_EQ(port.open(), NoCommError);
    EXPECT_EQ(port.lastErrorText(), QString());

    script.line->onEvent(EventFraming);
    EXPECT_FALSE(port.deviceLost());  // a line fault, but the device is there
    script.line->onEvent(EventDeviceLost);
    EXPECT_TRUE(port.deviceLost());
    port.close();
    ASSERT_EQ(port.open(), NoCommError);
    EXPECT_FALSE(port.deviceLost());
}

TEST(CommPort, AFailedWriteIsALostDeviceOnlyWhenItsFileIsGone) {
    QTemporaryDir dir;
    const QString device = QDir(dir.path()).filePath(QStringLiteral("ttyUSB0"));
    const struct {
        const char* name;
        QString openedPath;
        bool fileThere;
        bool writeFails;
        bool lost;
    } cases[] = {
        {"written", device, false, false, false},
        {"failed, the device file is there", device, true, true, false},
        {"failed, the device file is gone", device, false, true, true},
        {"failed on a line with no device file", QString(), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineScript script;
        script.openedPath = c.openedPath;
        if (c.fileThere) {
            QFile file(device);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        CommPort port(scripted(script));
        ASSERT_EQ(port.open(), NoCommError);
        script.failWrites = c.writeFails;
        EXPECT_EQ(port.output("R0000\r"), !c.writeFails);
        EXPECT_EQ(port.deviceLost(), c.lost);
        QFile::remove(device);
    }
}

TEST(CommPort, ThePortIsClosedWhenItGoes) {
    LineScript script;
    {
        CommPort port(scripted(script));
        ASSERT_EQ(port.open(), NoCommError);
    }
    EXPECT_EQ(script.closes, 1);
}
