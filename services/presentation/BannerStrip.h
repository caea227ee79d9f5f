#pragma once
// The shown banner ad, drawn as a test ad would look: a plain light bar along
// the bottom edge of the window, in the strip the game's layout keeps free
// for it, reading "<network> banner — <unit id>".
//
// The stand-in reports the banner in pixels of the phone's screen (full
// width, bannerHeight points x display scale); the window stands for that
// screen, so the height is scaled by window width / phone screen width and
// the bar keeps the share of the screen it has on the phone.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace services {

struct ShownBanner {
    std::string network;
    std::string unitId;
    glm::ivec2 sizePixels{0};  // phone screen pixels
};

class BannerStrip {
public:
    // Under the full-screen ad, over the game's screens.
    static constexpr int kSortingOrder = 29000;

    // `onClick` hears a press on the shown banner.
    void Build(engine::Scene& scene, std::function<void(const ShownBanner&)> onClick);
    // Shows `banner` (nothing: hides the strip); `phoneScreen` in phone
    // pixels (width, height), `windowSize` in window pixels. The height keeps
    // the share of the width it has on the phone held the window's way: a
    // landscape window is compared with the phone's long side.
    void Update(const std::optional<ShownBanner>& banner, glm::ivec2 phoneScreen, glm::vec2 windowSize);
    // The phone's screen width when held like a window of `windowSize`.
    static int PhoneWidthFacing(glm::ivec2 phoneScreen, glm::vec2 windowSize);

    bool visible() const;
    std::string caption() const;
    // The bar's height in window pixels as last laid out.
    float heightPixels() const { return m_heightPixels; }
    engine::GameObject* root() const;

    // "<network> banner — <unit id>"
    static std::string Caption(const ShownBanner& banner);

private:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RectTransform> m_bar;
    engine::Ref<engine::Text> m_text;
    float m_heightPixels = 0.0f;
    std::optional<ShownBanner> m_shown;
    std::function<void(const ShownBanner&)> m_onClick;
};

}  // namespace services
