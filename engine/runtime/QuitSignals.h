#pragma once
// SIGTERM and SIGINT ask the frame loop to end: the handler only notes the signal, the loop sees
// it at the next frame and leaves through the pause step and the teardown like a closed window.
// A second signal of the same kind ends the process at once (a stuck shutdown stays killable).
namespace engine {

void InstallQuitSignals();
// The signal that asked to quit, or 0.
int PendingQuitSignal();
// Forgets a noted signal (tests).
void ClearQuitSignal();

}  // namespace engine
