#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct PropertyInfo {
    const char* name;
    AnimProperty property;
    int components;
};

const PropertyInfo kProperties[] = {
    {"position", AnimProperty::LocalPosition, 3}, {"anchoredPosition", AnimProperty::AnchoredPosition, 2},
    {"sizeDelta", AnimProperty::SizeDelta, 2},    {"scale", AnimProperty::Scale, 3},
    {"rotation", AnimProperty::Rotation, 3},      {"alpha", AnimProperty::Alpha, 1},
    {"active", AnimProperty::Active, 1},
};

void apply_alpha(GameObject& go, float alpha) {
    if (auto* group = go.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) g->SetAlpha(alpha);
}

void apply(const AnimCurve& curve, GameObject& target, glm::vec3 v) {
    Transform& t = target.transform();
    auto* rt = dynamic_cast<RectTransform*>(&t);
    switch (curve.property) {
        case AnimProperty::LocalPosition: {
            glm::vec3 p = t.localPosition();
            if (curve.components == 2) v.z = p.z;
            t.SetLocalPosition(v);
            break;
        }
        case AnimProperty::AnchoredPosition:
            if (rt) rt->SetAnchoredPosition(glm::vec2(v));
            break;
        case AnimProperty::SizeDelta:
            if (rt) rt->SetSizeDelta(glm::vec2(v));
            break;
        case AnimProperty::Scale:
            t.SetLocalScale(v);
            break;
        case AnimProperty::Rotation:
            t.SetLocalEulerAngles(curve.components == 1 ? glm::vec3(0.0f, 0.0f, v.x) : v);
            break;
        case AnimProperty::Alpha:
            apply_alpha(target, v.x);
            break;
        case AnimProperty::Active:
            if (target.activeSelf() != (v.x >= 0.5f)) target.SetActive(v.x >= 0.5f);
            break;
    }
}

std::mutex clip_mutex;
std::map<std::string, AnimationClipPtr, std::less<>> clip_cache;

}  // namespace

glm::vec3 AnimCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    if (interpolation == AnimInterpolation::Constant) return a.value;
    if (interpolation == AnimInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

AnimCurve& AnimationClip::AddCurve(std::string path, AnimProperty property, std::vector<AnimKey> keys,
                                   AnimInterpolation interpolation) {
    std::stable_sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    AnimCurve curve;
    curve.path = std::move(path);
    curve.property = property;
    curve.interpolation = property == AnimProperty::Active ? AnimInterpolation::Constant : interpolation;
    for (const PropertyInfo& info : kProperties)
        if (info.property == property) curve.components = info.components;
    curve.keys = std::move(keys);
    if (!curve.keys.empty()) length = std::max(length, curve.keys.back().time);
    curves.push_back(std::move(curve));
    return curves.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, int intParameter, std::string stringParameter) {
    AnimEventDef e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.intParameter = intParameter;
    e.stringParameter = std::move(stringParameter);
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimEventDef& d) { return t < d.time; });
    events.insert(at, std::move(e));
    length = std::max(length, time);
}

void AnimationClip::Sample(GameObject& root, float time) const {
    time = std::clamp(time, 0.0f, length);
    for (const AnimCurve& curve : curves) {
        Transform* t = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        if (!t || curve.keys.empty()) continue;
        apply(curve, t->gameObject(), curve.Evaluate(time));
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& file,
                                                       ContentErrors& errors) {
    auto clip = std::make_shared<AnimationClip>();
    JsonReader reader(json, file, errors);
    clip->name = reader.String("name", "");
    clip->loop = reader.Bool("loop", false);
    float declaredLength = reader.Float("length", 0.0f);
    if (declaredLength < 0) reader.Error("length", "must not be negative");
    const nlohmann::json* curves = reader.Find("curves");
    if (curves && !curves->is_array()) reader.Error("curves", "expected an array");
    for (JsonReader c : reader.Objects("curves")) {
        std::string propertyName = c.String("property");
        const PropertyInfo* info = nullptr;
        for (const PropertyInfo& p : kProperties)
            if (propertyName == p.name) info = &p;
        if (!info) {
            if (!propertyName.empty())
                c.Error("property", "unknown property '" + propertyName +
                                        "' (position, anchoredPosition, sizeDelta, scale, rotation, alpha, active)");
            continue;
        }
        std::string interp = c.String("interpolation", "linear");
        AnimInterpolation interpolation = interp == "smooth"     ? AnimInterpolation::Smooth
                                          : interp == "constant" ? AnimInterpolation::Constant
                                                                 : AnimInterpolation::Linear;
        if (interp != "smooth" && interp != "constant" && interp != "linear")
            c.Error("interpolation", "expected linear, smooth or constant");
        std::vector<AnimKey> keys;
        const nlohmann::json* rawKeys = c.Find("keys");
        if (!rawKeys || !rawKeys->is_array()) {
            c.Error("keys", "expected an array of [time, values...]");
            continue;
        }
        for (std::size_t i = 0; i < rawKeys->size(); ++i) {
            const auto& k = (*rawKeys)[i];
            bool rotationZ = info->property == AnimProperty::Rotation && k.is_array() && k.size() == 2;
            std::size_t want = 1 + static_cast<std::size_t>(info->components);
            bool numbers = k.is_array() && std::all_of(k.begin(), k.end(), [](const auto& v) { return v.is_number(); });
            if (!numbers || (k.size() != want && !rotationZ)) {
                c.Error("keys[" + std::to_string(i) + "]",
                        "expected [time, " + std::to_string(info->components) + " number(s)]");
                continue;
            }
            AnimKey key;
            key.time = k[0].get<float>();
            if (rotationZ)
                key.value = {0.0f, 0.0f, k[1].get<float>()};
            else
                for (int v = 0; v < info->components; ++v) key.value[v] = k[v + 1].get<float>();
            keys.push_back(key);
        }
        if (keys.empty()) continue;
        clip->AddCurve(c.String("path", ""), info->property, std::move(keys), interpolation);
    }
    for (JsonReader e : reader.Objects("events")) {
        std::string function = e.String("function");
        float time = e.Float("time");
        if (function.empty()) continue;
        clip->AddEvent(time, function, e.Int("int", 0), e.String("string", ""));
        clip->events.back().floatParameter = e.Float("float", 0.0f);
    }
    clip->length = std::max(clip->length, declaredLength);
    return clip;
}

AnimationClipPtr AnimationClip::Load(std::string_view path) {
    {
        std::lock_guard lock(clip_mutex);
        if (auto it = clip_cache.find(path); it != clip_cache.end()) return it->second;
    }
    auto json = Resources::LoadJson(path);
    if (!json) return nullptr;
    ContentErrors errors;
    std::string file(path);
    if (!file.ends_with(".json")) file += ".json";
    auto clip = FromJson(*json, file, errors);
    errors.LogAll();
    if (clip->name.empty()) clip->name = std::string(path.substr(path.find_last_of('/') + 1));
    std::lock_guard lock(clip_mutex);
    clip_cache.emplace(std::string(path), clip);
    return clip;
}

void AnimationClip::ClearCache() {
    std::lock_guard lock(clip_mutex);
    clip_cache.clear();
}

}  // namespace engine
