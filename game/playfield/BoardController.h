#pragma once
// A board: its home compartments in board order, the drop points of returning
// strays, the meshes tinted with the level's board colour, the transparent
// dividers, the tube's landing point and the surface under it. Boards live for the whole run and are
// only activated and deactivated.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

class GameManager;
class HomeCompartmentController;

class BoardController : public engine::Behaviour {
public:
    // Tints the board meshes (each with its own material copy, made once) and
    // gives the transparent meshes the manager's divider material.
    void InitBoard(GameManager& gameManager, const glm::vec4& color);

    // authored configuration
    std::vector<engine::Ref<HomeCompartmentController>> homeCompartments;
    std::vector<engine::Ref<engine::Transform>> DropPoints;
    std::vector<engine::Ref<engine::MeshRenderer>> boardMeshes;
    glm::vec4 boardColor{1.0f};  // the tint last applied
    engine::Ref<engine::Transform> magTubeStartPosition;
    std::vector<engine::Ref<engine::MeshRenderer>> transparentMeshes;
    // The ground under this board, shaped by the board's own surface; the
    // level load shows it with the board and colours it. Null when the scene
    // has one shared surface.
    engine::Ref<engine::GameObject> surface;

private:
    std::vector<engine::MaterialPtr> m_boardMaterials;  // parallel to boardMeshes
};
