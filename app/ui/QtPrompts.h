#pragma once
// Message boxes, the beep and the program's end for the running program.

#include "CommPort.h"
#include "UserPrompts.h"

class QWidget;

namespace korv {

class QtPrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString& title = {}) override;
    bool okCancel(const QString& text, const QString& title = {}) override;
    bool yesNo(const QString& text, const QString& title = {}) override;
    void beep() override;
};

// Closes the port and ends the process at once, the way a technician expects
// "Exit" to leave: nothing after it runs. The exit status is 0 when the user
// left, kExitLinkFailed when the link with the radio could not be restored,
// kExitChangeCut when the window was closed in the middle of a change, and
// 128 + the signal's number when a signal stopped one.
class QtProgramEnd final : public ProgramEnd {
public:
    static constexpr int kExitLinkFailed = 1;
    static constexpr int kExitChangeCut = 3;

    explicit QtProgramEnd(CommPort& port) : port_(port) {}
    [[noreturn]] void endProgram() override;
    [[noreturn]] void endProgramOnLinkFailure() override;
    [[noreturn]] void endProgramStopped(int status) override;

private:
    [[noreturn]] void endWithStatus(int status);

    CommPort& port_;
};

}  // namespace korv
