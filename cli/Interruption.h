#pragma once
// Ctrl+C (SIGINT) and SIGTERM while the command line talks to the radio. The
// handlers only note the signal; the link looks at the note before each
// exchange, so a block already on the line is finished and the next one is
// never started.

namespace korv::cli {

// Installs the handlers for SIGINT and SIGTERM, unless the signal is
// ignored; harmless when called again.
void catchInterruptions();

// The signal that asked the program to stop, or 0.
int interruptingSignal();

// "SIGINT" or "SIGTERM".
const char* signalName(int signal);

// The exit status of a program stopped by `signal`: 128 + its number, as a
// shell reports a program the signal ended (130, 143).
int interruptedExitStatus(int signal);

}  // namespace korv::cli
