#pragma once

namespace orv::console {

// SIGTERM and SIGINT ask the console to quit: the handler only notes the signal, and the
// command loop (and every long frame loop) looks at the note, so the life can be saved from
// ordinary code before the program ends.
void InstallQuitSignals();

// The signal that asked to quit, or 0.
int QuitSignal();
bool QuitRequested();

// Notes a quit request as the handler would (tests) or forgets one (0).
void SetQuitSignal(int signal);

}  // namespace orv::console
