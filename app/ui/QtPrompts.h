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
    void beep() override;
};

// Closes the port and ends the process at once, the way a technician expects
// "Exit" to leave: nothing after it runs.
class QtProgramEnd final : public ProgramEnd {
public:
    explicit QtProgramEnd(CommPort& port) : port_(port) {}
    void endProgram() override;

private:
    CommPort& port_;
};

}  // namespace korv
