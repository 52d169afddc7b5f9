#pragma once
// What the program does when one of its tables names a control, a label or
// a table row that is not there. That is a mistake in the program, never in
// the radio or in what the user did: the program stops at once, in every
// build, naming what it looked for, so that the test that runs the table
// shows the mistake instead of a page that silently shows less.

#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace korv {

// Stops the program: no `kind` ("Summary label") named `name`.
[[noreturn]] inline void missingControl(const char* kind, const QString& name) {
    qFatal("KORVQPSW: there is no %s named \"%s\"", kind, qPrintable(name));
    std::abort();  // qFatal ends the program, but is not declared so
}

// What a look-up found; stops the program as missingControl() when it found nothing.
template <typename T>
T& required(T* found, const char* kind, const QString& name) {
    if (!found) missingControl(kind, name);
    return *found;
}

}  // namespace korv
