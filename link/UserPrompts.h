#pragma once
// What the link and the windows ask or tell the user, and how the program
// ends. Real: message boxes and an immediate exit; tests: scripted fakes.

#include <QString>

namespace korv {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A message box with an OK button.
    virtual void message(const QString& text, const QString& title = {}) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool okCancel(const QString& text, const QString& title = {}) = 0;
    // A question with Yes and No, No the default; true for Yes.
    virtual bool yesNo(const QString& text, const QString& title = {}) = 0;
    virtual void beep() = 0;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Ends the program at once, as the user asked. The real one never
    // returns; callers return straight after it all the same, so a test's
    // recording fake is safe.
    virtual void endProgram() = 0;
    // Ends the program at once because the link with the radio failed and
    // could not be restored: the exit status tells the failure, so a script
    // or a shop's launcher sees it. An end that always reports a failure
    // need not override it.
    virtual void endProgramOnLinkFailure() { endProgram(); }
    // Ends the program at once with a non-zero `status`, stopped from outside
    // the program's own Exit: a signal, or the window closed while a change
    // was being written. The end is never taken for a normal one.
    virtual void endProgramStopped(int status) {
        (void)status;
        endProgramOnLinkFailure();
    }
};

}  // namespace korv
