#pragma once
// Every window of the program shown in turn, for tests that look at all of
// them: the main window one page at a time, the serial window, the exit
// dialog, the port dialog, the start-up window and the file dialog.

#include "AppFixture.h"
#include "ConfigForm.h"
#include "FakePrompts.h"
#include "FileSelectForm.h"
#include "NormExit.h"
#include "SerialForm.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QWidget>

#include <functional>

namespace korv::testing {

// The controls of `window` (or of one part of it) a keyboard user can reach.
inline QList<QWidget*> reachableControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && !w->isWindow())
            controls << w;
    }
    return controls;
}

inline void forEachShownWindow(ReadWindow& f,
                               const std::function<void(QWidget*, const QString&)>& check) {
    for (int tab = 0; tab < TabForm::kPageCount; ++tab) {
        f.main->tabStrip()->setCurrentIndex(tab);
        check(f.main, QStringLiteral("main window, page %1").arg(tab));
    }
    const auto shown = [&](QWidget& window, const char* what) {
        window.show();
        check(&window, QLatin1String(what));
        window.hide();
    };
    f.program.serial().showDiagnostic();
    check(&f.program.serial(), QStringLiteral("serial window"));
    f.program.serial().hide();
    shown(*f.main->exitDialog(), "exit dialog");
    shown(f.program.config(), "configuration");
    f.program.welcome().show();
    check(&f.program.welcome(), QStringLiteral("start-up window"));
    FakePrompts prompts;
    FileSelectForm files(QStringLiteral("*.cfg"), prompts);
    shown(files, "file dialog");
}

}  // namespace korv::testing
