#pragma once
// The serial adapters this machine has, by the names a technician knows
// them by, and the ports folder's links to them.
//
// Adapters are found in the device folder (/dev, or the folder
// KORVQPSW_DEVICES names, so that tests look at a fake folder of links to
// pseudo-terminals and never at the machine's own devices): every link in
// its serial/by-id folder, and the ttyUSB*, ttyACM* and (on the real /dev)
// ttyS* ports with a UART behind them that no by-id link names. A port
// number given to an adapter is a comN link to its by-id path, which udev
// keeps on the same cable when the kernel renumbers ttyUSB*.

#include <QList>
#include <QString>

namespace korv {

// The environment variable naming the device folder; empty or unset: /dev.
inline constexpr const char* kDevicesFolderVariable = "KORVQPSW_DEVICES";

// The environment variable naming the kernel's tty descriptions for the
// device folder (a fake /sys/class/tty beside a fake /dev, for the tests).
inline constexpr const char* kSysTtyFolderVariable = "KORVQPSW_SYS_TTY";

// The device folder, and its by-id folder of adapter links.
QString devicesFolder();
QString byIdFolder();
// The kernel's tty descriptions: the folder KORVQPSW_SYS_TTY names, else
// /sys/class/tty for the real /dev; empty for any other device folder, whose
// names mean nothing to the kernel.
QString sysTtyFolder();

struct SerialAdapter {
    QString kernelName;  // "ttyUSB0", or the link's target name in a fake folder
    QString devicePath;  // the device as the device folder names it
    QString byIdPath;    // its link in the by-id folder; empty when udev gave it none
    QString title;       // "FT232R USB UART, serial A50285BI (ttyUSB0)"
    // The path a port link should point at: the by-id path where there is one.
    QString stablePath() const { return byIdPath.isEmpty() ? devicePath : byIdPath; }
};

// Every adapter of the device folder, by-id ones first, each once.
QList<SerialAdapter> serialAdapters();
// The adapter whose device `path` leads to (after every link), if any.
const SerialAdapter* adapterFor(const QList<SerialAdapter>& adapters, const QString& path);

// A technician's name for an adapter from udev's by-id link name
// ("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0": "FT232R USB UART, serial
// A50285BI") and its kernel name, which ends the title in brackets.
QString adapterTitle(const QString& byIdName, const QString& kernelName);

// The adapters that `text` names: a by-id name or path, a device path, a
// kernel name, or a part of the title (the serial); matched in that order,
// the first kind that matches wins.
QList<SerialAdapter> adaptersMatching(const QList<SerialAdapter>& adapters, const QString& text);

// The first port number from 1 to 99 with no entry in the ports folder; 0
// when every number is taken.
int lowestFreePort();
// Links port `port` of the ports folder to `adapter`'s stable path,
// replacing a link that was there; false with `error` set when it cannot.
bool linkPortTo(int port, const SerialAdapter& adapter, QString* error);
// The same in the user's ports folder `folder`, which starts with the links
// of the ports folder in use until then (`shop`, a shop's defaults) when it
// is made, so that none of the shop's ports goes missing.
bool linkPortIn(const QString& folder, const QString& shop, int port, const SerialAdapter& adapter,
                QString* error);

// When port `port` is a link to a kernel name (/dev/ttyUSB0) for which a
// by-id name exists, that by-id path: the kernel's name may go to another
// adapter after a replug. Empty otherwise.
QString byIdPathForKernelLink(int port, const QList<SerialAdapter>& adapters);
// The warning for such a link, naming the by-id path to link instead.
QString kernelLinkWarning(int port, const QString& byIdPath);

}  // namespace korv
