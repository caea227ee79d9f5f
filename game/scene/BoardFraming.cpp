#include "game/scene/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"

namespace {

constexpr int kSearchSteps = 32;
constexpr int kCentringSteps = 4;
constexpr float kNearest = 0.25f;  // of the tuned distance
constexpr float kFarthest = 4.0f;

engine::Bounds union_of(const engine::Bounds& a, const engine::Bounds& b) {
    const glm::vec3 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
    return {(lo + hi) * 0.5f, hi - lo};
}

// The active meshes of an object and its descendants, leaving out the balls:
// those lying in the compartments or hanging from the tube are not what is
// framed (and walking them would cost more than the rest of the frame work).
// `skip` is left out with its children.
template <class F>
void for_own_meshes(const engine::GameObject& go, F&& visit, const engine::GameObject* skip = nullptr) {
    if (&go == skip || !go.activeInHierarchy() || go.GetComponent<BallController>()) return;
    for (engine::MeshRenderer* r : go.GetComponents<engine::MeshRenderer>()) visit(*r);
    for (int i = 0; i < go.childCount(); ++i) for_own_meshes(*go.childObject(i), visit, skip);
}

}  // namespace

void BoardFraming::Start() {
    m_tunedPosition = transform().position();
    m_tunedRotation = transform().rotation();
    m_started = true;
}

void BoardFraming::LateUpdate() { Apply(); }

std::optional<BoardFraming::Framed> BoardFraming::BoardBounds() const {
    GameManager* gm = GameManager::Instance.Get();
    BoardController* board = gm ? gm->board.Get() : nullptr;
    if (!board) return std::nullopt;
    std::vector<engine::Bounds> all, walls;
    for_own_meshes(board->gameObject(), [&](engine::MeshRenderer& r) {
        all.push_back(r.worldBounds());
        if (r.gameObject().layer == boardLayer) walls.push_back(r.worldBounds());
    });
    Framed framed;
    framed.board = walls.empty() ? std::move(all) : std::move(walls);
    if (framed.board.empty()) return std::nullopt;
    // The tube where it waits at the start of a level (it hangs over the near edge); not where it is
    // now, or the view would follow every drag.
    if (MagTubeController* tube = gm->magTube.Get()) {
        // Where it lands at the start: over the board's start spot, at the tuned height.
        glm::vec3 start = gm->MagTubeStartPos();
        if (board->magTubeStartPosition) {
            const glm::vec3 spot = board->magTubeStartPosition->position();
            start = glm::vec3(spot.x, start.y, spot.z);
        }
        const glm::vec3 toStart = start - tube->transform().position();
        // The pick-up ring shows only while the tube is held: framing it would move the view on every press.
        for_own_meshes(
            tube->gameObject(),
            [&](engine::MeshRenderer& r) {
                engine::Bounds b = r.worldBounds();
                b.center += toStart;
                framed.tube.push_back(b);
            },
            tube->glowRing.Get());
    }
    framed.parts = framed.board;
    framed.parts.insert(framed.parts.end(), framed.tube.begin(), framed.tube.end());
    framed.all = framed.parts.front();
    for (const engine::Bounds& b : framed.parts) framed.all = union_of(framed.all, b);
    return framed;
}

glm::vec4 BoardFraming::ViewportBox(const engine::Bounds& box, glm::vec3 position,
                                    const engine::Camera& camera) const {
    const glm::vec3 right = m_tunedRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = m_tunedRotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = m_tunedRotation * glm::vec3(0, 0, 1);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = box.center + box.extents() * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 d = corner - position;
        const float depth = std::max(glm::dot(d, forward), 1e-3f);
        const glm::vec2 p(0.5f + 0.5f * glm::dot(d, right) / (depth * tanHalf * camera.aspect()),
                          0.5f + 0.5f * glm::dot(d, up) / (depth * tanHalf));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

glm::vec4 BoardFraming::ViewportBox(const std::vector<engine::Bounds>& boxes, glm::vec3 position,
                                    const engine::Camera& camera) const {
    glm::vec4 seen(1e9f, 1e9f, -1e9f, -1e9f);
    for (const engine::Bounds& b : boxes) {
        const glm::vec4 one = ViewportBox(b, position, camera);
        seen = {std::min(seen.x, one.x), std::min(seen.y, one.y), std::max(seen.z, one.z), std::max(seen.w, one.w)};
    }
    return seen;
}

BoardFraming::Fit BoardFraming::FitAt(const Framed& framed, float distance, glm::vec4 area,
                                      const engine::Camera& camera) const {
    const engine::Bounds& box = framed.all;
    const glm::vec3 up = m_tunedRotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = m_tunedRotation * glm::vec3(0, 0, 1);
    // Keep the tuned sideways placement: only the distance and the height on screen change.
    const glm::vec3 aim = m_tunedPosition + forward * glm::dot(box.center - m_tunedPosition, forward);
    glm::vec3 position = aim - forward * distance;
    const float unitsPerViewport = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    glm::vec4 seen = ViewportBox(framed.parts, position, camera);
    for (int i = 0; i < kCentringSteps; ++i) {
        const float off = 0.5f * (area.y + area.w) - 0.5f * (seen.y + seen.w);
        position -= up * (off * unitsPerViewport);
        seen = ViewportBox(framed.parts, position, camera);
    }
    const bool fits = seen.x >= area.x && seen.z <= area.z && seen.y >= area.y && seen.w <= area.w;
    return {position, fits};
}

void BoardFraming::Apply() {
    if (!m_started) return;
    auto* camera = GetComponent<engine::Camera>();
    const std::optional<Framed> framed = BoardBounds();
    if (!camera || !framed) return;
    const engine::Bounds* box = &framed->all;
    const glm::vec3 forward = m_tunedRotation * glm::vec3(0, 0, 1);
    if (glm::dot(box->center - m_tunedPosition, forward) <= 0.0f) return;

    const bool landscape = Hud && Hud->landscape();
    const Inputs inputs{box->center, box->size, camera->aspect(), landscape,
                        landscape ? Hud->BoardArea() : glm::vec4(0.0f)};
    if (inputs != m_lastInputs) {
        m_lastPosition = Place(*framed, *camera);
        m_lastInputs = inputs;
    }
    if (transform().position() != m_lastPosition) transform().SetPosition(m_lastPosition);
    if (MagTubeController* tube = GameManager::Instance ? GameManager::Instance->magTube.Get() : nullptr)
        tube->dragArea = TubeReach(*framed, *camera);
}

glm::vec4 BoardFraming::TubeReach(const Framed& framed, const engine::Camera& camera) const {
    const glm::vec4 free = Hud ? Hud->BoardArea() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec4 seen = ViewportBox(framed.board, m_lastPosition, camera);
    const glm::vec4 reach{std::max(free.x, seen.x), std::max(free.y, seen.y), std::min(free.z, seen.z),
                          std::min(free.w, seen.w)};
    return reach.x < reach.z && reach.y < reach.w ? reach : free;
}

glm::vec3 BoardFraming::Place(const Framed& framed, const engine::Camera& camera) const {
    const engine::Bounds& box = framed.all;
    const glm::vec3 forward = m_tunedRotation * glm::vec3(0, 0, 1);
    const float tuned = glm::dot(box.center - m_tunedPosition, forward);
    glm::vec3 position = m_tunedPosition;
    if (Hud && Hud->landscape()) {
        // The nearest distance at which the board fits the free area.
        const glm::vec4 area = Hud->BoardArea();
        float nearD = tuned * kNearest, farD = tuned * kFarthest;
        for (int i = 0; i < kSearchSteps; ++i) {
            const float mid = 0.5f * (nearD + farD);
            (FitAt(framed, mid, area, camera).fits ? farD : nearD) = mid;
        }
        position = FitAt(framed, farD, area, camera).position;
    } else {
        const glm::vec4 seen = ViewportBox(framed.parts, m_tunedPosition, camera);
        if (seen.x < kPortraitSideMargin || seen.z > 1.0f - kPortraitSideMargin) {
            // Back away along the view axis until the sides fit.
            const glm::vec4 sides{kPortraitSideMargin, -1e9f, 1.0f - kPortraitSideMargin, 1e9f};
            float nearD = tuned, farD = tuned * kFarthest;
            for (int i = 0; i < kSearchSteps; ++i) {
                const float mid = 0.5f * (nearD + farD);
                const glm::vec4 s = ViewportBox(framed.parts, m_tunedPosition - forward * (mid - tuned), camera);
                (s.x >= sides.x && s.z <= sides.z ? farD : nearD) = mid;
            }
            position = m_tunedPosition - forward * (farD - tuned);
        }
    }
    return position;
}
