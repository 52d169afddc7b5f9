/*
 * Creates widgets by class name from shared libraries loaded at run time. The library path comes
 * from components.ini or, failing that, from the program's folder; load keeps the opened library
 * under the class name, classObject asks it for a factory, and create has the factory make the
 * widget. A failed step yields null and, if the caller passed an error string, the reason in it.
 */
#include "ComponentLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QSettings>
#include <QWidget>

namespace korv {

namespace {

using GetClassObject = int (*)(const char*, void**);
using CanUnloadNow = int (*)();

// The file name of a class's library beside the program: "RampSlide.RampBar"
// lives in libRampSlide.so.
QString defaultLibraryName(const QString& className) {
    return QStringLiteral("lib") + className.section(QLatin1Char('.'), 0, 0) +
           QStringLiteral(".so");
}

}  // namespace

ComponentLoader::ComponentLoader(QString componentsFolder, QString programFolder)
    : componentsFolder_(std::move(componentsFolder)), programFolder_(std::move(programFolder)) {}

ComponentLoader::~ComponentLoader() {
    // Instances may outlive the loader inside their windows: libraries stay loaded.
    qDeleteAll(libraries_);
}

QString ComponentLoader::libraryFor(const QString& className) const {
    const QSettings registration(registrationFile(), QSettings::IniFormat);
    const QString registered =
        registration.value(className + QStringLiteral("/library")).toString();
    // A registered path whose file no longer exists is passed over in favour of the program's
    // folder.
    if (!registered.isEmpty() && QFileInfo::exists(registered)) return registered;
    return besideProgram(className);
}

QStringList ComponentLoader::placesSearched(const QString& className) const {
    return {QDir::toNativeSeparators(registrationFile()),
            QDir::toNativeSeparators(besideProgram(className))};
}

QString ComponentLoader::registrationFile() const {
    return QDir(componentsFolder_).filePath(QStringLiteral("components.ini"));
}

QString ComponentLoader::besideProgram(const QString& className) const {
    return QDir(programFolder_).filePath(defaultLibraryName(className));
}

QLibrary* ComponentLoader::load(const QString& className, QString* error) {
    // Keyed by class, not by file: two classes of one library get an entry each. Once loaded, a
    // class keeps its library even if the registration changes.
    if (QLibrary* loaded = libraries_.value(className)) return loaded;
    auto* library = new QLibrary(libraryFor(className));
    if (!library->load()) {
        if (error) *error = library->errorString();
        // A failed library is not remembered, so the next call looks it up and tries again.
        delete library;
        return nullptr;
    }
    libraries_.insert(className, library);
    return library;
}

QObject* ComponentLoader::classObject(QLibrary* library, const QString& className, QString* error) {
    const auto getClassObject =
        reinterpret_cast<GetClassObject>(library->resolve("DllGetClassObject"));
    void* object = nullptr;
    // The order matters: the symbol is tested before it is called, and the object only after a
    // return of 0, which means success. The Latin-1 temporary lives until the whole condition is
    // evaluated, so its pointer is valid during the call.
    if (!getClassObject || getClassObject(className.toLatin1().constData(), &object) != 0 ||
        !object) {
        if (error)
            *error = QCoreApplication::translate("controls", "%1 does not provide %2")
                         .arg(library->fileName(), className);
        return nullptr;
    }
    // A cast from void* is unchecked, so the library must have stored a QObject pointer, not one
    // to some other base.
    return static_cast<QObject*>(object);
}

// Goes as far as the factory without making a widget. The library stays loaded afterwards, even
// when the answer is no.
bool ComponentLoader::canCreate(const QString& className, QString* error) {
    QLibrary* library = load(className, error);
    return library && classObject(library, className, error);
}

QWidget* ComponentLoader::create(const QString& className, QWidget* parent, QString* error) {
    QLibrary* library = load(className, error);
    if (!library) return nullptr;
    QObject* factory = classObject(library, className, error);
    if (!factory) return nullptr;
    QWidget* instance = nullptr;
    // Called by name, so made is false when the factory has no matching method, and instance stays
    // null when the method ran but produced nothing. The direct connection runs it at once, which
    // the return value needs.
    const bool made =
        QMetaObject::invokeMethod(factory, "CreateInstance", Qt::DirectConnection,
                                  Q_RETURN_ARG(QWidget*, instance), Q_ARG(QWidget*, parent));
    if (!made || !instance) {
        if (error)
            *error = QCoreApplication::translate("controls", "%1 could not make a %2")
                         .arg(library->fileName(), className);
        return nullptr;
    }
    return instance;
}

// A class that was never loaded counts as unloadable; a library without the exported function does
// not. From the function itself, 0 means yes.
bool ComponentLoader::canUnloadNow(const QString& className) {
    QLibrary* library = libraries_.value(className);
    if (!library) return true;
    const auto canUnload = reinterpret_cast<CanUnloadNow>(library->resolve("DllCanUnloadNow"));
    return canUnload && canUnload() == 0;
}

QWidget* createRampBar(ComponentLoader& loader, QWidget* parent, const QVariantMap& persisted,
                       QString* error) {
    QWidget* bar = loader.create(QLatin1String(kRampBarClass), parent, error);
    if (!bar) return nullptr;
    // A new bar gets exactly one of the two calls: defaults when nothing was persisted, otherwise
    // the stored values.
    if (persisted.isEmpty()) {
        QMetaObject::invokeMethod(bar, "InitProperties", Qt::DirectConnection);
    } else {
        QMetaObject::invokeMethod(bar, "ReadProperties", Qt::DirectConnection,
                                  Q_ARG(QVariantMap, persisted));
    }
    return bar;
}

}  // namespace korv
