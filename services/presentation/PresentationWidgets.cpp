#include "services/presentation/PresentationWidgets.h"

#include <memory>

#include "services/presentation/RoundedSprite.h"

namespace services::widgets {

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto& go = scene.CreateGameObject(name, nullptr, std::make_unique<engine::RectTransform>());
    scene.DontDestroyOnLoad(go);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {720.0f, 1280.0f};
    // The game's scaling: the reference fits, turned in a landscape window.
    canvas.scaleMode = engine::Canvas::ScaleMode::Expand;
    canvas.turnWithWindow = true;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

engine::GameObject& MakeRect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                             const Place& place) {
    auto& go = scene.CreateGameObject(name, &parent, std::make_unique<engine::RectTransform>());
    auto& rt = Rect(go);
    rt.SetAnchors(place.anchorMin, place.anchorMax);
    rt.SetPivot(place.pivot);
    rt.SetSizeDelta(place.size);
    rt.SetAnchoredPosition(place.position);
    return go;
}

engine::Image& MakePanel(engine::Scene& scene, const std::string& name, engine::Transform& parent, const Place& place,
                         glm::vec4 color, int radius, bool blocks) {
    auto& image = MakeRect(scene, name, parent, place).AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocks;
    if (radius > 0) {
        image.sprite = RoundedSprite::Get(radius);
        image.type = engine::Image::Type::Sliced;
    }
    return image;
}

engine::Text& MakeLabel(engine::Scene& scene, const std::string& name, engine::Transform& parent, const Place& place,
                        int fontSize, glm::vec4 color, engine::FontStyle style) {
    auto& text = MakeRect(scene, name, parent, place).AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.fontStyle = style;
    text.raycastTarget = false;
    return text;
}

}  // namespace services::widgets
