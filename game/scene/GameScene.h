#pragma once
// Assembles the one game scene: the managers that live for the whole run and
// the authored objects of the play field and the screens, in the order the
// game's start-up relies on (creation steps of all of them run before the
// first frame).

#include <functional>

class ContentPreload;

namespace engine {
class Scene;
}

namespace homeward {

// Called with a step's name as each step of the building ends (the start-up report).
using StepMark = std::function<void(const char* step)>;

// The content comes from `preload` when given (loaded beside the window's
// opening), else it is loaded here.
void BuildGameScene(engine::Scene& scene, const StepMark& mark = {}, ContentPreload* preload = nullptr);

}  // namespace homeward
