#pragma once
// The name the system gives a USB serial adapter. udev links every adapter
// it knows in /dev/serial/by-id under a name made of its maker, model and
// serial number ("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"), which tells
// a technician which cable a port is.

#include <QString>

namespace korv {

// The name of the link in `byIdFolder` whose target is the device `device`
// (after following every link of both), or empty when there is none. Where
// two links lead there, the first by name.
QString adapterNameOf(const QString& device, const QString& byIdFolder);
// The same in the device folder's by-id folder (SerialAdapters.h).
QString adapterNameOf(const QString& device);

}  // namespace korv
