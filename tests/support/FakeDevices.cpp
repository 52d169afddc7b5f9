/*
 * Builds a throwaway folder of device links, and bare pseudo-terminals that can stand behind them.
 * The constructor points an environment variable at the folder and the destructor restores the
 * former value, so a lookup sees the folder only while the object lives. Plugging and unplugging
 * make and remove links alone; the device they lead to stays as it is.
 */
#include "FakeDevices.h"

#include "SerialAdapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace korv::testing {

namespace {

// QFile::link() fails on an existing path, so the old link goes first; that lets a name in use be
// pointed at another device.
void makeLink(const QString& target, const QString& path) {
    QFile::remove(path);
    if (!QFile::link(target, path)) throw std::runtime_error("cannot link " + path.toStdString());
}

}  // namespace

FakeDevices::FakeDevices()
    : old_(qgetenv(kDevicesFolderVariable)),
      wasSet_(qEnvironmentVariableIsSet(kDevicesFolderVariable)) {
    QDir().mkpath(byIdFolder());
    qputenv(kDevicesFolderVariable, QFile::encodeName(path()));
}

FakeDevices::~FakeDevices() {
    if (wasSet_) {
        qputenv(kDevicesFolderVariable, old_);
    } else {
        qunsetenv(kDevicesFolderVariable);
    }
}

QString FakeDevices::plugIn(const QString& kernelName, const QString& device,
                            const QString& byIdName) {
    const QString node = QDir(path()).filePath(kernelName);
    makeLink(device, node);
    if (byIdName.isEmpty()) return node;
    // udev's links are relative.
    const QString byId = QDir(byIdFolder()).filePath(byIdName);
    QFile::remove(byId);
    if (!QFile::link(QStringLiteral("../../") + kernelName, byId))
        throw std::runtime_error("cannot link " + byId.toStdString());
    return byId;
}

void FakeDevices::replug(const QString& byIdName, const QString& kernelName,
                         const QString& device) {
    const QString byId = QDir(byIdFolder()).filePath(byIdName);
    // Only the last part of the link's target counts, such as ttyUSB0. It is empty when the by-id
    // link does not exist yet, and the replug is then a plain plugIn().
    const QString oldKernel = QFileInfo(QFileInfo(byId).symLinkTarget()).fileName();
    if (!oldKernel.isEmpty() && oldKernel != kernelName) unplug(oldKernel);
    plugIn(kernelName, device, byIdName);
}

void FakeDevices::unplug(const QString& kernelName) {
    const QDir byId(byIdFolder());
    // QDir::System also lists links whose target is gone or is a device.
    for (const QFileInfo& link :
         byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(link.symLinkTarget()).fileName() == kernelName)
            QFile::remove(link.absoluteFilePath());
    }
    QFile::remove(QDir(path()).filePath(kernelName));
}

BarePty::BarePty() {
    // Non-blocking, so that receivedBytes() ends when nothing is waiting instead of hanging.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    devicePath_ = QString::fromLocal8Bit(::ptsname(master_));
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    // Raw mode keeps the terminal layer from altering the bytes: with output processing on, a
    // written "\n" could arrive as "\r\n".
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
}

BarePty::~BarePty() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

QByteArray BarePty::receivedBytes() {
    QByteArray bytes;
    char buffer[256];
    // Reading drains the master, so a later call returns only newer bytes.
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

}  // namespace korv::testing
