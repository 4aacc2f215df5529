/*
 * Keeps the last quit signal in one flag, which the handler sets and ordinary code reads, sets or
 * clears.
 */
#include "console/QuitSignal.h"

#include <csignal>

namespace orv::console {

namespace {

// A signal handler may write this type without ordinary code reading a half-written value.
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signal) { g_quitSignal = signal; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return g_quitSignal; }

bool QuitRequested() { return g_quitSignal != 0; }

void SetQuitSignal(int signal) { g_quitSignal = signal; }

}  // namespace orv::console
