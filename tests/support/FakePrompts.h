#pragma once
// Scripted user prompts and program end for tests.

#include "UserPrompts.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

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
    void beep() override { ++beeps; }

    QStringList messages;
    QStringList titles;
    QList<bool> answers;  // for okCancel, in order; OK when empty
    int beeps = 0;
    std::function<void(const QString&)> onMessage;
};

// Thrown by FakeProgramEnd so the code after an ending never runs in a test.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

class FakeProgramEnd final : public ProgramEnd {
public:
    [[noreturn]] void endProgram() override {
        ++ends;
        throw ProgramEnded();
    }
    int ends = 0;
};

}  // namespace korv::testing
