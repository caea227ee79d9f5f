#pragma once
// The phone bridge's toasts as the phone draws them: small dark rounded pills
// near the bottom of the screen, the newest lowest, each fading in briefly
// and fading out over its last kFadeOutSeconds.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/PhoneBridge.h"

namespace services {

class ToastStack {
public:
    // Over everything, the full-screen ad included (the phone draws toasts on top).
    static constexpr int kSortingOrder = 31000;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // The lowest pill's bottom edge above the window's bottom, canvas units.
    static constexpr float kBottomMargin = 220.0f;

    void Build(engine::Scene& scene);
    // Draws `toasts` (oldest first) as of real time `now` (the bridge's clock).
    void Update(const std::vector<Toast>& toasts, double now);

    // The pills on screen, oldest first: text and opacity.
    struct Shown {
        std::string text;
        float alpha = 0.0f;
    };
    std::vector<Shown> shown() const;

    // Opacity of a toast `age` seconds after it appeared, staying `seconds` in all.
    static float Opacity(double age, double seconds);

private:
    struct Pill {
        engine::Ref<engine::CanvasGroup> group;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Text> text;
    };
    Pill& PillAt(std::size_t index);

    engine::Ref<engine::Canvas> m_canvas;
    std::vector<Pill> m_pills;
};

}  // namespace services
