#pragma once
// The gentle life around the board: a few soft, half-transparent rounded
// tiles lying on the ground beyond the board's far edge (in the space
// between the HUD and the board), each turning slowly and drifting a little
// from side to side. Nothing of it reaches over the board, takes part in
// physics or casts a shadow.

namespace engine {
class Scene;
}

class Scenery {
public:
    static void Build(engine::Scene& scene);
};
