#pragma once
// Makes controls from component libraries by class name, so the program and
// its controls can be changed apart. A class name resolves to a library
// through the registration file components.ini (written by the library's
// DllRegisterServer) in the components folder, else to the library beside
// the program. The program then speaks to a control only through Qt's
// meta-object system: its properties and signals by name.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QLibrary;
class QObject;
class QWidget;

namespace korv {

class ComponentLoader {
public:
    // `componentsFolder` holds components.ini; `programFolder` is where a
    // library is looked for when no registration names it.
    ComponentLoader(QString componentsFolder, QString programFolder);
    ~ComponentLoader();

    // A new control of `className`, or nullptr with `error` saying why.
    QWidget* create(const QString& className, QWidget* parent, QString* error);
    // Whether controls of `className` can be made: its library loads and
    // provides the class. False with `error` saying why. Makes no control;
    // a library that loaded stays loaded for the controls made later.
    bool canCreate(const QString& className, QString* error);
    // True when the class's library reports that no instance lives.
    bool canUnloadNow(const QString& className);
    // The library file a class name resolves to.
    QString libraryFor(const QString& className) const;
    // Where a class's library is looked for, for telling the user: the
    // registration file, then the library file beside the program.
    QStringList placesSearched(const QString& className) const;

private:
    QLibrary* load(const QString& className, QString* error);
    // The library's class object for `className`, or nullptr with `error` set.
    QObject* classObject(QLibrary* library, const QString& className, QString* error);
    QString registrationFile() const;
    QString besideProgram(const QString& className) const;

    QString componentsFolder_;
    QString programFolder_;
    QHash<QString, QLibrary*> libraries_;
};

// The class name of the alignment values' slider.
inline constexpr const char* kRampBarClass = "RampSlide.RampBar";

// Creates a slider of class kRampBarClass the way a form loads it: the
// persisted properties (a new instance's defaults when `persisted` is
// empty), then its size. Returns nullptr with `error` set on failure.
QWidget* createRampBar(ComponentLoader& loader, QWidget* parent, const QVariantMap& persisted,
                       QString* error);

}  // namespace korv
