#pragma once
// Ctrl+C (SIGINT) and SIGTERM, from the start of every command. Until the
// command begins to talk to the radio, a signal ends it at once: only files
// were read, nothing was written. From then on the handlers only note the
// signal; the link looks at the note before each exchange, so a block
// already on the line is finished and the next one is never started.

namespace korv::cli {

// Installs the handlers for SIGINT and SIGTERM, unless the signal is
// ignored; called once, first thing in main. Until stopBetweenExchanges(), a
// signal ends the program with interruptedExitStatus() and one line saying
// that nothing was written into the radio.
void catchInterruptions();

// From now on a signal is only noted, for the link to act on between two
// exchanges with the radio.
void stopBetweenExchanges();

// The signal that asked the program to stop, or 0.
int interruptingSignal();

// "SIGINT" or "SIGTERM".
const char* signalName(int signal);

// The exit status of a program stopped by `signal`: 128 + its number, as a
// shell reports a program the signal ended (130, 143).
int interruptedExitStatus(int signal);

}  // namespace korv::cli
