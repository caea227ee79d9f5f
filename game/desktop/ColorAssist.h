#pragma once
// Colour assist: while the player's setting is on, every ball of the running
// level, its colour button and its home compartment's floor carry the
// colour's glyph (ColorAssistGlyphs), so each level can be played by shape
// alone. Ball glyphs face the camera from the front of their ball; floor
// glyphs lie flat on the compartment floor; button glyphs sit on the button.
// Only colour mode is marked: skin objects are told apart by their shapes.
//
// The setting is the flag "ColorAssist" in the player's store (off until the
// player turns it on), stored at once on every change.
//
// The play field is read, never changed: glyphs live under this component's
// own object (balls, floors) or as an extra child of a button, and follow the
// level by watching GameManager's level, balls and colours each frame.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/playfield/BallColor.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class Text;
}  // namespace engine
class BallController;
class GameManager;
class LevelController;

class ColorAssist : public engine::Behaviour {
public:
    static constexpr const char* kSettingKey = "ColorAssist";
    // Ball glyph height per ball radius, floor glyph size per floor side.
    static constexpr float kBallGlyphScale = 1.5f;
    static constexpr float kFloorGlyphShare = 0.55f;
    static constexpr float kFloorGlyphMax = 2.2f;  // world units

    // lifecycle hooks
    void Awake() override;
    void OnDestroy() override;
    // After the balls and the tube have moved for this frame.
    void LateUpdate() override;

    // A component on its own object "ColorAssist", kept across scene loads.
    static ColorAssist& Install(engine::Scene& scene);
    static inline engine::Ref<ColorAssist> Instance;

    // The stored setting; SetOn writes it at once and redraws at the next frame.
    bool IsOn() const { return m_on; }
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }

    // What is drawn now (tests and tools).
    int ballGlyphCount() const;
    int floorGlyphCount() const;
    int buttonGlyphCount() const;

private:
    struct BallGlyph {
        engine::Ref<BallController> ball;
        engine::Ref<engine::GameObject> glyph;
        float radius = 0.5f;
    };

    void Clear();
    void Sync(GameManager& gm);
    void AddBallGlyph(BallController& ball);
    void AddFloorGlyphs(GameManager& gm);
    void SyncButtons(GameManager& gm, bool show);
    engine::GameObject& CreateGlyph(const char* name, BallColor color, glm::vec2 size);
    void PlaceBallGlyphs(const engine::Camera& camera);

    bool m_on = false;
    engine::Ref<LevelController> m_level;
    std::size_t m_syncedBalls = 0;
    bool m_floorsDone = false;
    std::vector<BallColor> m_buttonColors;
    bool m_buttonsShown = false;
    std::vector<BallGlyph> m_balls;
    std::vector<engine::Ref<engine::GameObject>> m_floors;
    std::vector<engine::Ref<engine::Text>> m_buttonTexts;
};
