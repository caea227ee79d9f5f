#pragma once
// Frames the board for the window's shape. The tuned camera position is the
// portrait framing: a portrait window keeps it exactly, unless the board
// would leave the window at the sides (a window narrower than the phone's),
// when the camera backs away along its view axis until the board fits. In a
// landscape window (HudLayout::landscape) the camera moves along its view
// axis, and up or down, so that the board's bounds fill the part of the view
// the HUD leaves free (HudLayout::BoardArea), as large as that allows. The
// board's bounds include the tube at its start position.
// The camera's pitch and yaw are left alone (CameraShake yaws it).
// It also keeps the tube's drag area (MagTubeController::dragArea) to the
// part of the board on screen that the HUD leaves free, so the tube is never
// dragged under the colour panel, the banner or the top bar.

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/geometry/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "game/screens/HudLayout.h"

namespace engine {
class Camera;
}

class BoardFraming : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    // Places the camera for the current board and window now (LateUpdate does it every frame).
    void Apply();

    // authored configuration
    engine::Ref<HudLayout> Hud;
    int boardLayer = -1;  // the board's walls and floors; -1: every renderer under the board

    // Part of the width a portrait window keeps clear at each side.
    static constexpr float kPortraitSideMargin = 0.02f;

private:
    struct Fit {
        glm::vec3 position;
        bool fits = false;
    };
    // What is framed: the board's meshes (its walls and floors where a board layer is set) and the
    // tube's at its start position, each on its own (`parts` is both), and the box round them all.
    // Each part is projected on its own: the one box round them all would take in the empty corner
    // above the far wall at the tube's height and frame a wide window's board smaller than it need be.
    struct Framed {
        engine::Bounds all;
        std::vector<engine::Bounds> board, tube, parts;
    };
    std::optional<Framed> BoardBounds() const;
    // Viewport points (x, y) of the box's corners seen from `position` with the tuned rotation.
    glm::vec4 ViewportBox(const engine::Bounds& box, glm::vec3 position, const engine::Camera& camera) const;
    // The same round several boxes, each projected on its own.
    glm::vec4 ViewportBox(const std::vector<engine::Bounds>& boxes, glm::vec3 position,
                          const engine::Camera& camera) const;
    // The camera `distance` from the board's centre along the view axis, moved up or down to centre
    // the board vertically in `area`; fits when the board lies inside `area`.
    Fit FitAt(const Framed& framed, float distance, glm::vec4 area, const engine::Camera& camera) const;

    // What the last placement was computed from; the search runs again only when one of these changes.
    struct Inputs {
        glm::vec3 center{0.0f}, size{0.0f};
        float aspect = 0.0f;
        bool landscape = false;
        glm::vec4 area{0.0f};
        bool operator==(const Inputs&) const = default;
    };
    glm::vec3 Place(const Framed& framed, const engine::Camera& camera) const;
    // The board's viewport box from the camera's placement, cut to the HUD's free area.
    glm::vec4 TubeReach(const Framed& framed, const engine::Camera& camera) const;

    std::optional<Inputs> m_lastInputs;
    glm::vec3 m_lastPosition{0.0f};
    glm::vec3 m_tunedPosition{0.0f};
    glm::quat m_tunedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_started = false;
};
