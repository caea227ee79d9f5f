#pragma once
// SIGTERM and SIGINT end a headless run the way closing the window ends a
// windowed one (where SDL turns them into a quit event): the frame loop
// stops, the run finishes and everything is saved and closed in order. A
// second signal while that happens ends the process at once.

namespace homeward {

// Installs the handlers; QuitSignalled() then says whether one arrived.
void CatchQuitSignals();
bool QuitSignalled();

}  // namespace homeward
