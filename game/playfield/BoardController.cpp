#include "game/playfield/BoardController.h"

#include "engine/render/MeshRenderer.h"
#include "game/playfield/GameManager.h"

void BoardController::InitBoard(GameManager& gameManager, const glm::vec4& color) {
    boardColor = color;
    m_boardMaterials.resize(boardMeshes.size());
    for (std::size_t i = 0; i < boardMeshes.size(); ++i) {
        engine::MeshRenderer* renderer = boardMeshes[i].Get();
        if (!renderer) continue;
        // Each mesh gets its own copy once; later levels only recolour it.
        engine::MaterialPtr& own = m_boardMaterials[i];
        if (!own) own = renderer->sharedMaterial ? renderer->sharedMaterial->Copy() : engine::Material::Create("Board");
        own->color = color;
        renderer->sharedMaterial = own;
    }
    for (const auto& renderer : transparentMeshes) {
        if (renderer) renderer->sharedMaterial = gameManager.transparentDividerMaterial;
    }
}
