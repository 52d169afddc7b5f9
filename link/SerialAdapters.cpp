/*
 * Lists serial adapters, describes them in words, and keeps the comN links that give them port
 * numbers. The listing takes the by-id links first and then the bare kernel names, and tells
 * duplicates apart by canonical device path, so a device reached by two names appears once.
 * Lookups by path or by typed text work on a list the caller passes in, while port links are read
 * from or written to the ports folder at each call. Nothing is cached here: the folders come from
 * environment variables or defaults each time they are asked for.
 */
#include "SerialAdapters.h"

#include "PortPaths.h"
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace korv {

namespace {

constexpr const char* kKernelLinkWarning =
    QT_TRANSLATE_NOOP("link",
                      "Port %1 points at the kernel's name %2, which another adapter may take "
                      "after a replug; link it to %3 instead.");

const QString kRealDevices = QStringLiteral("/dev");

// A missing, unreadable or blank file gives an empty string, which the callers take as "not
// known". At most 256 bytes are read.
QString readLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

// What the kernel tells of a USB adapter: its product and serial, from the
// USB device above the tty (the tty's device is the interface or the
// usb-serial port below it).
QString kernelTitle(const QString& kernelName) {
    const QString tty = sysTtyFolder();
    if (tty.isEmpty()) return {};
    // The path is resolved first because the loop below climbs by cutting off the last name, which
    // leads to the parent device only on a path free of links.
    QString device = QFileInfo(tty + QLatin1Char('/') + kernelName + QStringLiteral("/device"))
                         .canonicalFilePath();
    // Four levels are looked at, the starting one included. With a ttyUSB port the climb goes from
    // the usb-serial port to the interface and then to the USB device, which has the product file;
    // a ttyACM port starts one step higher.
    for (int up = 0; up < 4 && !device.isEmpty(); ++up) {
        const QString product = readLine(device + QStringLiteral("/product"));
        if (!product.isEmpty()) {
            const QString serial = readLine(device + QStringLiteral("/serial"));
            return serial.isEmpty()
                       ? product
                       : QCoreApplication::translate("link", "%1, serial %2").arg(product, serial);
        }
        device = QFileInfo(device).path();
    }
    return {};
}

// A native port with a UART behind it: the kernel knows its type (0: none).
bool hasUart(const QString& kernelName) {
    const QString tty = sysTtyFolder();
    // Without a tty folder no ttyS port counts as an adapter, so a substitute device folder lists
    // them only when the tty variable is set as well.
    if (tty.isEmpty()) return false;
    const QString type = readLine(tty + QLatin1Char('/') + kernelName + QStringLiteral("/type"));
    return !type.isEmpty() && type != QLatin1String("0");
}

bool isAdapterKernelName(const QString& name) {
    static const QRegularExpression usb(QStringLiteral("^tty(USB|ACM)[0-9]+$"));
    static const QRegularExpression native(QStringLiteral("^ttyS[0-9]+$"));
    if (usb.match(name).hasMatch()) return true;
    return native.match(name).hasMatch() && hasUart(name);
}

// Empty when the path does not exist or is a dangling link; callers must test for that before
// comparing two results.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

}  // namespace

QString devicesFolder() {
    const QString chosen = qEnvironmentVariable(kDevicesFolderVariable);
    return chosen.isEmpty() ? kRealDevices : QFileInfo(chosen).absoluteFilePath();
}

QString byIdFolder() {
    return devicesFolder() + QStringLiteral("/serial/by-id");
}

QString sysTtyFolder() {
    const QString chosen = qEnvironmentVariable(kSysTtyFolderVariable);
    if (!chosen.isEmpty()) return QFileInfo(chosen).absoluteFilePath();
    return devicesFolder() == kRealDevices ? QStringLiteral("/sys/class/tty") : QString();
}

// For "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" the two removals leave five words; A50285BI
// is taken as the serial, FTDI is dropped, and the rest is joined to "FT232R USB UART".
QString adapterTitle(const QString& byIdName, const QString& kernelName) {
    QString core = byIdName;
    // udev's form: bus "-" vendor_model_serial "-if" interface ["-port" N].
    core.remove(QRegularExpression(QStringLiteral("^[a-z]+-")));
    core.remove(QRegularExpression(QStringLiteral("-if[0-9A-Fa-f]+(-port[0-9]+)?$")));
    QStringList words = core.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QString title;
    // A last word with a digit in it, after a vendor and a model, is the
    // serial; the vendor is then left out, as the model names the chip.
    static const QRegularExpression serialWord(QStringLiteral("^(?=.*[0-9])[^.]{4,}$"));
    // With fewer than three words nothing is dropped: "usb-1a86_USB2.0-Serial-if00-port0" becomes
    // "1a86 USB2.0-Serial". A last word with a dot or under four characters is not taken for a
    // serial either.
    if (words.size() >= 3 && serialWord.match(words.last()).hasMatch()) {
        const QString serial = words.takeLast();
        words.removeFirst();
        title = QCoreApplication::translate("link", "%1, serial %2")
                    .arg(words.join(QLatin1Char(' ')), serial);
    } else {
        title = words.join(QLatin1Char(' '));
    }
    if (title.isEmpty()) return kernelName;
    return kernelName.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, kernelName);
}

QList<SerialAdapter> serialAdapters() {
    QList<SerialAdapter> adapters;
    QStringList seen;  // canonical devices already listed
    const QDir byId(byIdFolder());
    // QDir::System is needed for device nodes and links to them to be listed. Sorting by name
    // settles which link stands for a device that has several.
    const QFileInfoList links =
        byId.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        const QString device = link.canonicalFilePath();
        if (!link.isSymLink() || device.isEmpty() || seen.contains(device)) continue;
        seen << device;
        SerialAdapter adapter;
        // Only one link is followed here, unlike the canonical path above, so the name in the
        // device folder is kept even if that entry is itself a link.
        adapter.devicePath = link.symLinkTarget();
        adapter.kernelName = QFileInfo(adapter.devicePath).fileName();
        adapter.byIdPath = link.absoluteFilePath();
        const QString known = kernelTitle(adapter.kernelName);
        adapter.title = known.isEmpty() ? adapterTitle(link.fileName(), adapter.kernelName)
                                        : QStringLiteral("%1 (%2)").arg(known, adapter.kernelName);
        adapters << adapter;
    }
    const QDir dev(devicesFolder());
    QStringList names = dev.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // ttyUSB2 before ttyUSB10.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        static const QRegularExpression digits(QStringLiteral("[0-9]+$"));
        const QString stemA = QString(a).remove(digits);
        const QString stemB = QString(b).remove(digits);
        // Equal stems are ordered by number: ttyUSB2 and ttyUSB10 both leave "ttyUSB", and 2 is
        // below 10. A name with no digits counts as 0.
        if (stemA != stemB) return stemA < stemB;
        return a.mid(stemA.size()).toInt() < b.mid(stemB.size()).toInt();
    });
    for (const QString& name : names) {
        if (!isAdapterKernelName(name)) continue;
        const QString path = dev.filePath(name);
        const QString device = canonical(path);
        // Skips devices the by-id pass has already listed; what remains gets an empty by-id path,
        // so its stablePath() is the device path.
        if (device.isEmpty() || seen.contains(device)) continue;
        seen << device;
        const QString known = kernelTitle(name);
        adapters << SerialAdapter{
            name, path, QString(),
            known.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(known, name)};
    }
    return adapters;
}

// The result points into the caller's list and is valid only as long as that list lives unchanged.
const SerialAdapter* adapterFor(const QList<SerialAdapter>& adapters, const QString& path) {
    const QString device = canonical(path);
    // An unplugged adapter also resolves to an empty path, so without this return a dead path
    // would match it.
    if (device.isEmpty()) return nullptr;
    for (const SerialAdapter& adapter : adapters) {
        if (canonical(adapter.devicePath) == device) return &adapter;
    }
    return nullptr;
}

QList<SerialAdapter> adaptersMatching(const QList<SerialAdapter>& adapters, const QString& text) {
    // Every title contains the empty string, so empty text would otherwise match all adapters.
    if (text.isEmpty()) return {};
    using Test = bool (*)(const SerialAdapter&, const QString&);
    const Test kinds[] = {
        [](const SerialAdapter& a, const QString& t) {
            return !a.byIdPath.isEmpty() && (a.byIdPath == QFileInfo(t).absoluteFilePath() ||
                                             QFileInfo(a.byIdPath).fileName() == t);
        },
        [](const SerialAdapter& a, const QString& t) {
            // The slash is required so that a bare word is not looked up as a file in the current
            // directory.
            return t.contains(QLatin1Char('/')) && !canonical(t).isEmpty() &&
                   canonical(t) == canonical(a.devicePath);
        },
        [](const SerialAdapter& a, const QString& t) { return a.kernelName == t; },
        [](const SerialAdapter& a, const QString& t) {
            return a.title.contains(t, Qt::CaseInsensitive) ||
                   QFileInfo(a.byIdPath).fileName().contains(t, Qt::CaseInsensitive);
        },
    };
    // Stopping at the first kind with a match lets "ttyUSB1" find just that port, although the
    // title of ttyUSB10 contains it too. One kind may still return several adapters.
    for (const Test matches : kinds) {
        QList<SerialAdapter> found;
        for (const SerialAdapter& adapter : adapters) {
            if (matches(adapter, text)) found << adapter;
        }
        if (!found.isEmpty()) return found;
    }
    return {};
}

int lowestFreePort() {
    const QDir ports(portsFolder());
    for (int port = 1; port <= 99; ++port) {
        // A dangling link is an adapter unplugged: its number stays its own.
        const QFileInfo entry(ports.filePath(QStringLiteral("com%1").arg(port)));
        // exists() follows links and is false for a dangling one, hence the separate isSymLink()
        // test.
        if (!entry.exists() && !entry.isSymLink() && devicePathForPort(port).isEmpty()) return port;
    }
    return 0;
}

bool linkPortTo(int port, const SerialAdapter& adapter, QString* error) {
    // Links are written to the user's own folder, whichever folder is in use. portsFolder() is
    // evaluated before the call, thus before that folder may be made.
    return linkPortIn(ownPortsFolder(), portsFolder(), port, adapter, error);
}

bool linkPortIn(const QString& folder, const QString& shop, int port, const SerialAdapter& adapter,
                QString* error) {
    // Must be worked out before mkpath, after which the folder exists and the shop's links would
    // not be copied.
    const bool fromShop = !QFileInfo::exists(folder) && !shop.isEmpty() && shop != folder;
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("link", "the folder %1 cannot be made")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The user's own folder hides the shop's once it exists: it starts with
    // the shop's links, so no port the shop set up goes missing.
    if (fromShop) {
        const QDir shopPorts(shop);
        for (const QFileInfo& link :
             shopPorts.entryInfoList({QStringLiteral("com*")},
                                     QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (link.isSymLink())
                QFile::link(link.symLinkTarget(), QDir(folder).filePath(link.fileName()));
        }
    }
    const QString entry = QDir(folder).filePath(QStringLiteral("com%1").arg(port));
    // Looked at after the copying, so a link just copied for this same port is found and replaced.
    const QFileInfo old(entry);
    if (old.isSymLink()) {
        // Removes the link itself, not its target, and is needed because QFile::link does not
        // overwrite. Dangling links are replaced too; a real file or folder is refused below.
        QFile::remove(entry);
    } else if (old.exists()) {
        *error = QCoreApplication::translate("link", "%1 is there and is no link")
                     .arg(QDir::toNativeSeparators(entry));
        return false;
    }
    if (!QFile::link(adapter.stablePath(), entry)) {
        *error = QCoreApplication::translate("link", "%1 cannot be linked to %2")
                     .arg(QDir::toNativeSeparators(entry), adapter.stablePath());
        return false;
    }
    return true;
}

// With com3 linked to /dev/ttyUSB0 this gives that adapter's by-id path. It is empty when the
// adapter is unplugged, as the target then resolves to nothing.
QString byIdPathForKernelLink(int port, const QList<SerialAdapter>& adapters) {
    const QFileInfo entry(QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(port)));
    if (!entry.isSymLink()) return {};
    const QString target = entry.symLinkTarget();
    const SerialAdapter* adapter = adapterFor(adapters, target);
    if (!adapter || adapter->byIdPath.isEmpty()) return {};
    // Linked through the by-id folder already: stable.
    if (QFileInfo(target).absolutePath() == QFileInfo(adapter->byIdPath).absolutePath()) return {};
    return adapter->byIdPath;
}

QString kernelLinkWarning(int port, const QString& byIdPath) {
    const QFileInfo entry(QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(port)));
    // The port fills %1 first; the two paths then go in together, so a percent sign in one is not
    // taken for a marker. The link is not checked here, so call this with a non-empty result of
    // byIdPathForKernelLink.
    return QCoreApplication::translate("link", kKernelLinkWarning)
        .arg(port)
        .arg(entry.symLinkTarget(), byIdPath);
}

}  // namespace korv
