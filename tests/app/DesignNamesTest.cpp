// Every control of a window has a design name of its own: tests and tools
// find controls by name, and the first of two alike would be found for both.

#include "ShownWindows.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// Names that a control gives its own parts, the same in every control of its
// kind: a part is found through its control (`part(bar, "Thumb")`), never
// through the window. Each control holds one of each.
struct PartName {
    const char* name;
    const char* why;
};
constexpr PartName kPartNames[] = {
    {"Track", "a ramp bar's track, found through its bar"},
    {"Thumb", "a ramp bar's thumb, found through its bar"},

    {"Minus", "a ramp bar's down button, found through its bar"},
    {"Plus", "a ramp bar's up button, found through its bar"},
    {"ScrollLeftButton", "Qt's scroll button of a tab strip (the main window has two strips)"},
    {"ScrollRightButton", "Qt's scroll button of a tab strip (the main window has two strips)"},
};

bool isPartName(const QString& name) {
    for (const PartName& part : kPartNames) {
        if (name == QLatin1String(part.name)) return true;
    }
    return false;
}

// The controls of `window`'s own (not those of a window inside it, nor Qt's
// own parts, "qt_…") that share a name: a design name with the window, a
// part's name with its control. Each such name once, with its count.
QHash<QString, int> repeatedNames(QWidget* window) {
    QHash<QString, int> designNames;
    QHash<QPair<QObject*, QString>, int> partNames;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (control->window() != window || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (isPartName(name)) {
            ++partNames[{control->parent(), name}];
        } else {
            ++designNames[name];
        }
    }
    QHash<QString, int> repeated;
    for (auto it = designNames.cbegin(); it != designNames.cend(); ++it) {
        if (it.value() > 1) repeated.insert(it.key(), it.value());
    }
    for (auto it = partNames.cbegin(); it != partNames.cend(); ++it) {
        if (it.value() > 1) {
            repeated.insert(QStringLiteral("%1 (parts of one %2)")
                                .arg(it.key().second, it.key().first->objectName()),
                            it.value());
        }
    }
    return repeated;
}

// Whether `window` has a control with a design name at all.
bool hasNamedControls(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() == window && !control->objectName().isEmpty() &&
            !control->objectName().startsWith(QLatin1String("qt_")))
            return true;
    }
    return false;
}

}  // namespace

TEST(DesignNames, AreUniqueInEachWindow) {
    ReadWindow f;
    QSet<QWidget*> checked;
    forEachShownWindow(f, [&](QWidget* window, const QString& what) {
        if (checked.contains(window)) return;
        checked.insert(window);
        EXPECT_TRUE(hasNamedControls(window)) << what.toStdString() << " has no named control";
        const QHash<QString, int> repeated = repeatedNames(window);
        for (auto it = repeated.cbegin(); it != repeated.cend(); ++it) {
            ADD_FAILURE() << what.toStdString() << ": " << it.value() << " controls are named \""
                          << it.key().toStdString() << "\"";
        }
    });
}
