#pragma once
// The built-in player of a run (--autoplay[=N]), shared by the desktop and
// the web entry.

namespace engine {
class Application;
}

namespace homeward {

// Whether the content left at least one level to play. Without one the game
// still runs (its screens work), but the built-in player would wait forever.
bool HasPlayableLevel();

// Puts the built-in player in the scene: one line per level won on stdout;
// the application quits once `levels` levels are won (never for 0).
void InstallBuiltInPlayer(engine::Application& app, int levels);

}  // namespace homeward
