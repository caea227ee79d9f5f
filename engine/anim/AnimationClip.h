#pragma once
// A clip: keyframed curves over objects under an animated root, named by
// path ("" = the root itself, "Panel/Coin" = a descendant), plus animation
// events at given times. Properties: local position, anchored position,
// size delta, local scale, local rotation (Euler degrees), alpha (the
// object's CanvasGroup, else its graphics' colour) and activity.
//
// Clips are data, in JSON (assets/ui/anim/*.json):
//   {"name": "Open", "length": 0.4, "loop": false,
//    "curves": [{"path": "Panel", "property": "scale", "interpolation": "smooth",
//                "keys": [[0, 0.8, 0.8, 1], [0.25, 1.05, 1.05, 1], [0.4, 1, 1, 1]]},
//               {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}],
//    "events": [{"time": 0.4, "function": "OnAnimFinished", "int": 0, "string": ""}]}
// Each key is [time, values...] with as many values as the property has
// components (1 for alpha and active, 2 for anchoredPosition and sizeDelta,
// 3 for position, scale and rotation; a rotation may give only z).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ContentErrors.h"

namespace engine {

class GameObject;

enum class AnimProperty { LocalPosition, AnchoredPosition, SizeDelta, Scale, Rotation, Alpha, Active };
enum class AnimInterpolation { Linear, Smooth, Constant };

struct AnimKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct AnimCurve {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    int components = 3;        // how many of value's components the keys set
    std::vector<AnimKey> keys;  // ascending time

    glm::vec3 Evaluate(float time) const;
};

struct AnimEventDef {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds; at least the last key or event
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<AnimEventDef> events;  // ascending time

    // Adds a curve (keys sorted) and stretches the length to cover it.
    AnimCurve& AddCurve(std::string path, AnimProperty property, std::vector<AnimKey> keys,
                        AnimInterpolation interpolation = AnimInterpolation::Linear);
    void AddEvent(float time, std::string functionName, int intParameter = 0, std::string stringParameter = {});

    // Poses the objects under `root` at `time` seconds (clamped to the clip).
    void Sample(GameObject& root, float time) const;

    // Reads a clip; errors name the file and field and the clip keeps what is valid.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& file,
                                                   ContentErrors& errors);
    // Loads "ui/anim/popup_open" through Resources, cached; null (logged) when unreadable.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    static void ClearCache();
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
