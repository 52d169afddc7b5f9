#pragma once
// A command of the command line run in this process with standard output
// and standard error on one pseudo-terminal, as a user's terminal gets them:
// the progress bar and the printed lines in the order they came.

#include <QByteArray>

#include <functional>

namespace korv::testing {

// What `work` put on the terminal, byte for byte (no line ends translated).
QByteArray terminalOutputOf(const std::function<void()>& work);

}  // namespace korv::testing
