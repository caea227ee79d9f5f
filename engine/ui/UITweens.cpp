#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The tween library stops calling getters and setters once the target is
// destroyed, so the captured pointers are only used while it lives.

Tween DOColor(Graphic& graphic, glm::vec4 endValue, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(g, std::function<glm::vec4()>([g] { return g->color; }),
                      std::function<void(glm::vec4)>([g](glm::vec4 c) { g->color = c; }), endValue, duration);
}

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(g, std::function<float()>([g] { return g->color.a; }),
                      std::function<void(float)>([g](float a) { g->color.a = a; }), endAlpha, duration);
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To(g, std::function<float()>([g] { return g->alpha; }),
                      std::function<void(float)>([g](float a) { g->alpha = a; }), endAlpha, duration);
}

Tween DOFillAmount(Image& image, float endValue, float duration) {
    Image* i = &image;
    return Tweens::To(i, std::function<float()>([i] { return i->fillAmount(); }),
                      std::function<void(float)>([i](float f) { i->SetFillAmount(f); }), endValue, duration);
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(r, std::function<glm::vec2()>([r] { return r->anchoredPosition(); }),
                      std::function<void(glm::vec2)>([r](glm::vec2 p) { r->SetAnchoredPosition(p); }), endValue,
                      duration);
}

Tween DOSizeDelta(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(r, std::function<glm::vec2()>([r] { return r->sizeDelta(); }),
                      std::function<void(glm::vec2)>([r](glm::vec2 s) { r->SetSizeDelta(s); }), endValue, duration);
}

}  // namespace engine
