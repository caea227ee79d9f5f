#pragma once
// Assembles the one game scene: the managers that live for the whole run and
// the authored objects of the play field and the screens, in the order the
// game's start-up relies on (creation steps of all of them run before the
// first frame).

namespace engine {
class Scene;
}

namespace homeward {

void BuildGameScene(engine::Scene& scene);

}  // namespace homeward
