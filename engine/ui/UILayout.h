#pragma once
// Screens as data: a JSON layout in assets/ui/layouts/ is a tree of
// rectangles with their components, read and checked once and turned into an
// ObjectTemplate that builds the tree (game code then adds its behaviours).
//
//   {"name": "SuccScreen",
//    "root": {"name": "SuccScreen", "anchor": "stretch",
//             "canvasGroup": {"alpha": 1},
//             "children": [
//               {"name": "Dim", "anchor": "stretch", "image": {"color": "#00000080"}},
//               {"name": "Panel", "rect": {"sizeDelta": [600, 720]},
//                "image": {"sprite": "ui/sprites/panel", "type": "sliced"},
//                "animator": {"states": {"Open": "ui/anim/popup_open"}, "default": "Open"}}]}}
//
// Node fields: name, active, anchor (a preset: stretch, center, top, bottom,
// left, right, top-left, top-right, bottom-left, bottom-right, top-stretch,
// bottom-stretch, left-stretch, right-stretch), rect {anchorMin, anchorMax,
// pivot, anchoredPosition, sizeDelta, scale, rotation}, canvas {sortingOrder,
// matchWidthOrHeight, referenceResolution, scaleMode matchWidthOrHeight|expand,
// turnWithWindow}, referenceArea {referenceSize, keepAbove: the name of another
// node of the layout, such as the banner strip} (a ReferenceAreaFitter),
// canvasGroup {alpha, interactable, blocksRaycasts}, image {sprite, color, type simple|sliced|filled, fillMethod
// horizontal|vertical|radial360, fillOrigin, fillClockwise, fillAmount,
// raycastTarget, nativeSize}, text {text, fontSize, bold, color, alignment
// (UpperLeft ... LowerRight), wrap, lineSpacing, outline {color, distance},
// shadow {color, distance}, raycastTarget}, button {interactable,
// pressedScale}, animator {states {name: clip path or {clip, next}}, default,
// unscaled}, animation {clip, playAutomatically, unscaled}, children [...].
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
//
// Styles: the top-level "styles" {name: node fields} and those of the layouts
// named in "imports" (own styles win) are laid under a node that names them
// ("style": "pill" or ["card", "late"], in order; a style may name styles).
// Objects merge field by field; children merge by name (a child named as one
// of the style's is laid on it, the others are added); other values replace.
//
// Errors name the file, the node's path in the tree by names and the field
// ("ui/layouts/hud.json: field 'HUD/TopBar/Coin.image.sprite': no sprite
// 'ui/sprites/coinz'"); the node keeps its valid fields and defaults for the rest.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ContentErrors.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class UILayout {
public:
    // Loads and checks the layout (errors logged); an invalid template when the
    // file is missing or has no root node. `onBuilt` runs on each built root.
    // With `part` the template builds only the node of that name (at any depth) and what is under it.
    static ObjectTemplate BuildTemplate(std::string_view path, std::function<void(GameObject& root)> onBuilt = {},
                                        std::string_view part = {});
    // The same from JSON already read; errors are collected, not logged.
    static ObjectTemplate FromJson(const nlohmann::json& json, const std::string& file, ContentErrors& errors,
                                   std::function<void(GameObject& root)> onBuilt = {}, std::string_view part = {});
};

}  // namespace engine
