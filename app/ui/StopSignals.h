#pragma once
// SIGINT and SIGTERM for the windowed program. A handler may do next to
// nothing, so it only writes the signal's number into a pipe; the event loop
// reads it and calls `stop`. The events an exchange with the radio lets run
// read it too, so a signal during a change is seen between two blocks.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace korv {

class StopSignals : public QObject {
public:
    // Installs the handlers, leaving a signal the program was started to
    // ignore (a job in the background of a script) ignored.
    explicit StopSignals(std::function<void(int signal)> stop, QObject* parent = nullptr);
    ~StopSignals() override;

    // The exit status of a program a signal stopped: 128 + its number, as a
    // shell reports it (130, 143).
    static int exitStatus(int signal) { return 128 + signal; }

private:
    std::function<void(int)> stop_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korv
