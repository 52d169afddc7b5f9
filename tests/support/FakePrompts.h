#pragma once
// Scripted user prompts and program end for tests.

#include "UserPrompts.h"

#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace korv::testing {

class FakePrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString& title = {}) override {
        messages << text;
        titles << title;
        if (onMessage) onMessage(text);
    }
    bool okCancel(const QString& text, const QString& title = {}) override {
        messages << text;
        titles << title;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    bool yesNo(const QString& text, const QString& /*title*/ = {}) override {
        questions << text;
        return yesNoAnswers.isEmpty() ? true : yesNoAnswers.takeFirst();
    }
    void beep() override { ++beeps; }

    QStringList messages;
    QStringList titles;
    QList<bool> answers;       // for okCancel, in order; OK when empty
    QStringList questions;     // every yes/no question, kept apart from the messages
    QList<bool> yesNoAnswers;  // for yesNo, in order; Yes when empty
    int beeps = 0;
    std::function<void(const QString&)> onMessage;
};

// Thrown by FakeProgramEnd, when asked to, so the code after an ending never
// runs in a test of the link.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

class FakeProgramEnd final : public ProgramEnd {
public:
    void endProgram() override {
        ++ends;
        if (onEnd) onEnd();
        if (throws) throw ProgramEnded();
    }
    void endProgramOnLinkFailure() override {
        ++linkFailureEnds;
        endProgram();
    }
    void endProgramStopped(int status) override {
        stoppedStatuses.push_back(status);
        endProgram();
    }
    int ends = 0;                      // every end, whatever its cause
    int linkFailureEnds = 0;           // the ends that report a failed link
    std::vector<int> stoppedStatuses;  // the statuses of the ends by endProgramStopped
    // Called at every end, before anything else: a window test, whose
    // program goes on after the end, looks at the radio there.
    std::function<void()> onEnd;
    // Window tests turn this off: an exception must not cross Qt's signal code.
    bool throws = true;
};

}  // namespace korv::testing
