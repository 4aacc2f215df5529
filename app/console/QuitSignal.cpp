#include "console/QuitSignal.h"

#include <csignal>

namespace orv::console {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signal) { g_quitSignal = signal; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read from the terminal is interrupted, so a console waiting for its next
  // line quits at once instead of after it.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return g_quitSignal; }

bool QuitRequested() { return g_quitSignal != 0; }

void SetQuitSignal(int signal) { g_quitSignal = signal; }

}  // namespace orv::console
