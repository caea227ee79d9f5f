#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/loop/Application.h"
#include "engine/input/Input.h"
#include "engine/display/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReferenceAreaFitter.h"

namespace engine {

namespace {

bool has_canvas_above(const GameObject& go) {
    for (const GameObject* p = go.parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

void layout_tree(Transform& t) {
    if (auto* fitter = t.gameObject().GetComponent<ReferenceAreaFitter>()) fitter->Fit();
    if (auto* rt = ComponentCast<RectTransform>(&t)) rt->ApplyLayout();
    for (int i = 0; i < t.childCount(); ++i) layout_tree(*t.GetChild(i));
}

// Visits the live graphics of a canvas tree in draw order with their group alpha.
template <class F>
void visit_graphics(GameObject& go, float parentAlpha, F&& visit) {
    if (!go.activeInHierarchy()) return;
    float alpha = parentAlpha;
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    for (Graphic* graphic : go.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled()) visit(*graphic, alpha);
    for (int i = 0; i < go.childCount(); ++i) visit_graphics(*go.childObject(i), alpha, visit);
}

}  // namespace

UISystem::UISystem() : m_events([this](glm::vec2 p) { return Raycast(p); }) {}

UISystem& UISystem::Install(Application& app) {
    Scene& scene = app.scene();
    if (auto* existing = scene.GetSystem<UISystem>()) return *existing;
    UISystem& ui = scene.AddSystem(std::make_unique<UISystem>());
    ui.AttachToRenderer(scene);
    app.AddFrameHook(FramePhase::Input, [&scene] {
        auto* s = scene.GetSystem<UISystem>();
        if (!s) return;
        if (!s->attachedToRenderer()) s->AttachToRenderer(scene);
        s->eventSystem().Process(Input::pointerEvents());
    });
    app.AddFrameHook(FramePhase::Render, [&scene] {
        if (auto* s = scene.GetSystem<UISystem>(); s && !s->attachedToRenderer()) s->Draw();
    });
    return ui;
}

bool UISystem::AttachToRenderer(Scene& scene) {
    if (m_attached) return true;
    auto* render = scene.GetSystem<RenderSystem>();
    if (!render) return false;
    m_attached = true;
    rasterizeText = render->backend().drawsPixels();
    if (!render->backend().readsUi()) {
        render->AddUiPass([&scene](DrawList2D&) {
            if (auto* s = scene.GetSystem<UISystem>()) s->FitCanvases();
        });
        return true;
    }
    render->AddUiPass([&scene](DrawList2D& list) {
        if (auto* s = scene.GetSystem<UISystem>()) s->DrawInto(list);
    });
    return true;
}

void UISystem::FitCanvases() {
    for (Canvas* canvas : SortedRootCanvases()) canvas->FitToScreen(screenSize());
}

glm::vec2 UISystem::screenSize() const {
    if (m_screenSize) return *m_screenSize;
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

void UISystem::SetScreenSize(glm::vec2 size) {
    if (size.x > 0 && size.y > 0) m_screenSize = size;
}

void UISystem::RegisterCanvas(Canvas& canvas) {
    for (auto& c : m_canvases)
        if (c.Get() == &canvas) return;
    m_canvases.emplace_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UISystem::SortedRootCanvases() {
    std::vector<Canvas*> out;
    for (auto& ref : m_canvases) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && !has_canvas_above(c->gameObject())) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::LayoutAll() {
    for (Canvas* canvas : SortedRootCanvases()) {
        canvas->FitToScreen(screenSize());
        layout_tree(canvas->transform());
    }
}

void UISystem::Draw() {
    m_ownList.Clear();
    DrawInto(m_ownList);
}

void UISystem::DrawInto(DrawList2D& list) {
    LayoutAll();
    for (Canvas* canvas : SortedRootCanvases()) {
        float scale = canvas->scaleFactor();
        visit_graphics(canvas->gameObject(), 1.0f, [&](Graphic& g, float alpha) {
            RectTransform* rt = g.rectTransform();
            if (!rt) return;
            glm::vec4 color = g.color * g.tint;
            color.a *= alpha;
            if (color.a <= 0.0f) return;
            UIDrawContext ctx{list, rt->localToWorldMatrix(), rt->rect(), color, scale, rasterizeText};
            g.Populate(ctx);
        });
    }
}

std::vector<GameObject*> UISystem::RaycastAll(glm::vec2 position) {
    LayoutAll();
    std::vector<GameObject*> hits;
    auto canvases = SortedRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> targets;
        visit_graphics((*it)->gameObject(), 1.0f, [&](Graphic& g, float) {
            if (g.raycastTarget && g.rectTransform() && CanvasGroup::EffectiveBlocksRaycasts(g.gameObject()))
                targets.push_back(&g);
        });
        for (auto g = targets.rbegin(); g != targets.rend(); ++g) {
            glm::vec3 local = (*g)->transform().InverseTransformPoint({position, 0.0f});
            if ((*g)->HitTest(glm::vec2(local))) hits.push_back(&(*g)->gameObject());
        }
    }
    return hits;
}

GameObject* UISystem::Raycast(glm::vec2 position) {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front();
}

std::optional<glm::vec2> UISystem::FindObjectCenter(const std::string& name) {
    for (Canvas* canvas : SortedRootCanvases()) {
        GameObject* found = nullptr;
        canvas->gameObject().VisitSubtree([&](const GameObject& go) {
            if (!found && go.activeInHierarchy() && go.name == name) found = const_cast<GameObject*>(&go);
        });
        if (!found) continue;
        canvas->FitToScreen(screenSize());
        if (auto* rt = ComponentCast<RectTransform>(&found->transform())) return rt->WorldCenter();
    }
    return std::nullopt;
}

std::optional<glm::vec2> UISystem::FindObjectCenter(Scene& scene, const std::string& name) {
    auto* ui = scene.GetSystem<UISystem>();
    return ui ? ui->FindObjectCenter(name) : std::nullopt;
}

}  // namespace engine
