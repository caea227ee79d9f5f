#pragma once

namespace homeward {

// Parses the command line, sets up the engine and services, runs the game
// windowed or headless, and returns the process exit status.
int RunHomeward(int argc, char** argv);

}  // namespace homeward
