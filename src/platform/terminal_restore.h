// Giving the terminal back when the program ends in a way that skips the
// console's own Close(): a signal that ends it (SIGINT, SIGQUIT, SIGTERM,
// SIGHUP), a
// crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or exit() without
// unwinding. Also the window-size signal, noted for the console to pick up.
//
// A signal handler can reach nothing but process-wide data, so this module
// keeps one fixed record for the process: the terminal's file descriptor,
// its settings from before the program changed them and the bytes that put
// its display back (mouse reporting off, attributes off, cursor shown,
// normal screen). The handlers only call write(2), tcsetattr(3) and the
// signal functions, all safe in a handler.
#pragma once

#include <sys/types.h>

#include <string_view>

struct termios;

namespace lm::terminal_restore {

// Takes over the signals named above for the terminal on fd, whose
// settings before the program touched them are `original`. Signals that
// were ignored when the program started stay ignored.
void Arm(int fd, const termios& original);

// The bytes written to the terminal when it is given back abnormally (at
// most 255 of them are kept).
void SetResetSequence(std::string_view bytes);

// Gives the old signal actions back; the terminal has been restored by the
// normal path.
void Disarm();

bool Armed();

// What the signal path does, for a caller that must give the terminal back
// at once: writes the reset bytes and puts the settings back.
void RestoreNow();

// True once after each window-size change.
bool TakeResize();

// While a child program owns the terminal, interrupt and quit keys belong
// to it: the program ignores SIGINT and SIGQUIT (as system(3) does).
void IgnoreInterrupts(bool ignore);

// The command interpreter running on the terminal (0: none). A signal that
// ends the program while it runs is passed on to it and to the process group
// that holds the terminal's foreground (an interactive shell makes one of
// its own); if it has not ended within half a second it is hung up, then
// killed. Then the terminal's foreground is taken back, the terminal
// restored and the program ends.
void SetChild(pid_t pid);

// From now on the first ending signal does not end the program: it is noted
// (and passed on to a running command interpreter), and the program leaves
// through its normal exit at its next key (EndRequested); a second one ends
// it at once, as above. Also without a terminal (a key script): the
// signals are then taken for the process. StopDeferring gives them back.
void DeferEndingSignals();
void StopDeferring();
// The ending signal that asked for the normal exit, 0 while none did.
int EndRequested();
// Asks for the normal exit as that signal would (a terminal that hung up).
void RequestEnd(int sig);

}  // namespace lm::terminal_restore
