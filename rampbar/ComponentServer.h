#pragma once
// The library's component-server entry points, the only symbols it exports.
// They follow the shape of the classic component servers:
//
//   int DllRegisterServer(void);
//       Records "RampSlide.RampBar" and this library's path in the
//       registration file components.ini of the folder named by
//       $KORVQPSW_COMPONENTS, else of this library's own folder.
//   int DllUnregisterServer(void);
//       Removes that record.
//   int DllGetClassObject(const char* className, void** classObject);
//       Hands out the class object (a QObject) that makes instances of
//       `className`; it answers the invokable
//       QWidget* CreateInstance(QWidget* parent).
//   int DllCanUnloadNow(void);
//       0 when no instance lives (the library may be unloaded), else 1.
//
// Results: 0 for success, 1 for "no" (DllCanUnloadNow), negative for errors.

#include <QObject>

class QWidget;

namespace rampslide {

inline constexpr int kOk = 0;
inline constexpr int kFalse = 1;
inline constexpr int kClassNotAvailable = -1;
inline constexpr int kRegistrationFailed = -2;

inline constexpr const char* kClassName = "RampSlide.RampBar";

// The class object of RampBar.
class RampBarFactory : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QWidget* CreateInstance(QWidget* parent);
};

}  // namespace rampslide

#define RAMPSLIDE_EXPORT extern "C" __attribute__((visibility("default")))

RAMPSLIDE_EXPORT int DllRegisterServer(void);
RAMPSLIDE_EXPORT int DllUnregisterServer(void);
RAMPSLIDE_EXPORT int DllGetClassObject(const char* className, void** classObject);
RAMPSLIDE_EXPORT int DllCanUnloadNow(void);
