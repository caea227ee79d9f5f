#include "services/presentation/ToastStack.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "services/presentation/PresentationWidgets.h"

namespace services {

namespace {

using widgets::Place;

const glm::vec4 kPill{0.13f, 0.13f, 0.15f, 0.88f};
const glm::vec4 kInk{1.0f};
constexpr float kMaxWidth = 600.0f;
constexpr float kPadding = 36.0f;  // left and right, canvas units
constexpr float kHeight = 64.0f;
constexpr float kGap = 14.0f;

}  // namespace

void ToastStack::Build(engine::Scene& scene) {
    engine::Canvas& canvas = widgets::MakeCanvas(scene, "Toasts", kSortingOrder);
    m_canvas = canvas;
}

float ToastStack::Opacity(double age, double seconds) {
    if (age < 0.0 || age >= seconds) return 0.0f;
    double in = std::min(1.0, age / kFadeInSeconds);
    double out = std::min(1.0, (seconds - age) / kFadeOutSeconds);
    return static_cast<float>(std::min(in, out));
}

ToastStack::Pill& ToastStack::PillAt(std::size_t index) {
    while (m_pills.size() <= index) {
        engine::Scene& scene = m_canvas->gameObject().scene();
        auto& background = widgets::MakePanel(scene, "Toast", m_canvas->transform(),
                                              Place{{0.5f, 0}, {0.5f, 0}, {200, kHeight}, {0, 0}, {0.5f, 0}}, kPill,
                                              static_cast<int>(kHeight / 2));
        Pill pill;
        pill.background = background;
        pill.group = background.gameObject().AddComponent<engine::CanvasGroup>();
        pill.group->blocksRaycasts = false;  // a toast never takes a touch
        pill.text = widgets::MakeLabel(scene, "ToastText", background.transform(),
                                       Place{{0, 0}, {1, 1}, {-kPadding * 2, 0}}, 28, kInk);
        m_pills.push_back(pill);
    }
    return m_pills[index];
}

// Newest at the bottom: pills are stacked upwards from the latest toast.
void ToastStack::Update(const std::vector<Toast>& toasts, double now) {
    if (!m_canvas) return;
    std::size_t count = toasts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Toast& toast = toasts[i];
        Pill& pill = PillAt(i);
        if (!pill.background) continue;
        engine::GameObject& go = pill.background->gameObject();
        if (!go.activeSelf()) go.SetActive(true);
        pill.text->text = toast.text;
        float width = std::min(kMaxWidth, pill.text->preferredWidth() + kPadding * 2);
        auto& rect = widgets::Rect(go);
        rect.SetSizeDelta({width, kHeight});
        rect.SetAnchoredPosition({0.0f, kBottomMargin + static_cast<float>(count - 1 - i) * (kHeight + kGap)});
        pill.group->alpha = Opacity(now - toast.shownAt, toast.seconds);
    }
    for (std::size_t i = count; i < m_pills.size(); ++i)
        if (m_pills[i].background && m_pills[i].background->gameObject().activeSelf())
            m_pills[i].background->gameObject().SetActive(false);
}

std::vector<ToastStack::Shown> ToastStack::shown() const {
    std::vector<Shown> out;
    for (const Pill& pill : m_pills)
        if (pill.background && pill.background->gameObject().activeInHierarchy())
            out.push_back({pill.text->text, pill.group->alpha});
    return out;
}

}  // namespace services
