#include "engine/runtime/QuitSignals.h"

#include <csignal>

#include <SDL.h>

namespace engine {
namespace {

volatile std::sig_atomic_t pending = 0;

extern "C" void NoteQuitSignal(int signal) { pending = signal; }

}  // namespace

void InstallQuitSignals() {
  // SDL would otherwise put its own handlers in place when it starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int PendingQuitSignal() { return pending; }

void ClearQuitSignal() { pending = 0; }

}  // namespace engine
