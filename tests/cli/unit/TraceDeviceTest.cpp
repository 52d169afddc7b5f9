// --trace: a line for each write and for each read that brought bytes, with
// the bytes a terminal would not show spelled out in hex.

#include "TraceDevice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace korv;
using namespace korv::cli;

namespace {

// A line whose reads come from a script.
class ScriptedDevice final : public SerialDevice {
public:
    explicit ScriptedDevice(std::deque<QByteArray> reads) : reads_(std::move(reads)) {}
    int open(int, QString*) override { return 0; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool write(const QByteArray&) override { return true; }
    QByteArray readAll() override {
        if (reads_.empty()) return {};
        QByteArray next = reads_.front();
        reads_.pop_front();
        return next;
    }
    void waitForData(int) override {}

private:
    std::deque<QByteArray> reads_;
};

}  // namespace

TEST(TraceDevice, LogsEachWriteAndEachReadThatBroughtBytes) {
    QTemporaryDir dir;
    QFile trace(dir.filePath(QStringLiteral("trace.txt")));
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    TraceDevice device(std::make_unique<ScriptedDevice>(
                           std::deque<QByteArray>{"", "*0201\r", "", "", "A\x01~\x7F"}),
                       trace, trace.fileName());
    device.write("*02006620\r");
    for (int i = 0; i < 5; ++i) device.readAll();
    trace.close();

    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& line : trace.readAll().split('\n')) {
        // "HH:mm:ss.zzz > ...": the time stamp is left out.
        if (!line.isEmpty()) lines << QString::fromLatin1(line.mid(13));
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("> *02006620<D>"), QStringLiteral("< *0201<D>"),
                                  QStringLiteral("< A<1>~<7F>")}));
}
