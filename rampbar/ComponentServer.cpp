/*
 * Registers the library in an ini file and hands out the factory that makes its sliders. The
 * exported functions at the end are thin: the two registration calls share writeRegistration(),
 * and DllCanUnloadNow() relies on the count RampBar keeps of its own instances.
 */
#include "ComponentServer.h"

#include "RampBar.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstring>

#include <dlfcn.h>

namespace rampslide {

namespace {

QString libraryPath() {
    Dl_info info{};
    // dladdr finds the loaded file that holds the given address; a function of this library
    // therefore leads to the library's own path, not the program's.
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString registrationFile() {
    QString folder = qEnvironmentVariable("KORVQPSW_COMPONENTS");
    // An unset variable and an empty one both fall back to the library's folder.
    if (folder.isEmpty()) folder = QFileInfo(libraryPath()).absolutePath();
    return QDir(folder).filePath(QStringLiteral("components.ini"));
}

int writeRegistration(bool add) {
    const QString path = libraryPath();
    if (path.isEmpty()) return kRegistrationFailed;
    QSettings settings(registrationFile(), QSettings::IniFormat);
    const QString key = QLatin1String(kClassName) + QStringLiteral("/library");
    if (add) {
        settings.setValue(key, path);
    } else {
        // Removes the whole group, with any other key under the class name.
        settings.remove(QLatin1String(kClassName));
    }
    // Writes the file now, so that status() below covers the write too.
    settings.sync();
    return settings.status() == QSettings::NoError ? kOk : kRegistrationFailed;
}

}  // namespace

QWidget* RampBarFactory::CreateInstance(QWidget* parent) {
    return new RampBar(parent);
}

}  // namespace rampslide

int DllRegisterServer(void) {
    return rampslide::writeRegistration(true);
}

int DllUnregisterServer(void) {
    return rampslide::writeRegistration(false);
}

int DllGetClassObject(const char* className, void** classObject) {
    if (!classObject) return rampslide::kClassNotAvailable;
    *classObject = nullptr;
    if (!className || std::strcmp(className, rampslide::kClassName) != 0) {
        return rampslide::kClassNotAvailable;
    }
    // One factory serves every call and lives in static storage, so callers must not delete it.
    static rampslide::RampBarFactory factory;
    *classObject = static_cast<QObject*>(&factory);
    return rampslide::kOk;
}

int DllCanUnloadNow(void) {
    return rampslide::RampBar::liveInstances() == 0 ? rampslide::kOk : rampslide::kFalse;
}
