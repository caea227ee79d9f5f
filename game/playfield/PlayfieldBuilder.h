#pragma once
// Builds the play field's authored 3D objects from loaded content: the
// GameManager object with its configuration filled (ball and skin templates,
// level templates, colour schemes, tuning, how to build each board), and the
// magnet tube. Boards are built when first needed (GameManager::Board): each
// once, inactive, with its own surface. It also applies the physics layer
// matrix of the tuning.
//
// The HUD's references on the GameManager (texts, images, stars, button
// panels) are left empty for the scene assembly to set.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/playfield/BallTemplate.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

struct BallTemplateDefinition;
class BoardController;
class ContentLibrary;
class GameManager;
class MagTubeController;
struct BoardDefinition;
struct LevelDefinition;
struct Tuning;

// What Build made; every reference is live after the call.
struct PlayfieldObjects {
    engine::Ref<engine::GameObject> root;  // "Playfield"
    engine::Ref<GameManager> gameManager;
    engine::Ref<MagTubeController> magTube;
};

class PlayfieldBuilder {
public:
    // Everything of the play field under a new root object. The GameManager's
    // Awake runs inside (Instance set, tube start position noted).
    static PlayfieldObjects Build(engine::Scene& scene, const ContentLibrary& content,
                                  engine::Transform* parent = nullptr);

    // A ball's object template: root with BallController (+ its authored
    // values) and Rigidbody, first child with the collider, then the meshes.
    static BallTemplate MakeBallTemplate(const BallTemplateDefinition& definition, const Tuning& tuning);
    // The root object of a level: a LevelController with the definition's values.
    static engine::ObjectTemplate MakeLevelTemplate(const LevelDefinition& definition);
    // A board with its compartments, dividers and drop points.
    static BoardController& BuildBoard(engine::Scene& scene, const BoardDefinition& definition,
                                       const Tuning& tuning, engine::Transform* parent, bool active = true);
    // Builds the content's board at an index under `root`, inactive, with its
    // surface (null where the content has no board); keeps its own copy of
    // the board definitions and tuning.
    static std::function<BoardController*(int index)> BoardMaker(const ContentLibrary& content,
                                                                  engine::GameObject& root);
    // The tuning's layers: which pairs never collide.
    static void ApplyLayerCollisions(const Tuning& tuning);
    // The main camera framed as the boards are laid out for (tag "MainCamera").
    static engine::Camera& BuildCamera(engine::Scene& scene, const Tuning& tuning);
};
