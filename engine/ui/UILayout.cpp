#include "engine/ui/UILayout.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReferenceAreaFitter.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A checked node: every value resolved, ready to build any number of times.
struct LayoutNode {
    std::string name;
    bool active = true;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
    glm::vec3 scale{1.0f};
    float rotation = 0.0f;
    struct CanvasDef {
        int sortingOrder = 0;
        float matchWidthOrHeight = 0.5f;
        glm::vec2 referenceResolution{720.0f, 1280.0f};
        Canvas::ScaleMode scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
        bool turnWithWindow = false;
    };
    std::optional<CanvasDef> canvas;
    struct AreaDef {
        glm::vec2 referenceSize{720.0f, 1280.0f};
        std::string keepAbove;  // a node's name in the same layout
    };
    std::optional<AreaDef> referenceArea;
    struct GroupDef {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    std::optional<GroupDef> group;
    struct ImageDef {
        SpritePtr sprite;
        glm::vec4 color{1.0f};
        Image::Type type = Image::Type::Simple;
        Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = true;
        float fillAmount = 1.0f;
        bool raycastTarget = true;
        bool nativeSize = false;
    };
    std::optional<ImageDef> image;
    struct TextDef {
        std::string text;
        int fontSize = 32;
        bool bold = false;
        glm::vec4 color{1.0f};
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        float lineSpacing = 1.0f;
        TextEffect outline, shadow;
        bool raycastTarget = false;
    };
    std::optional<TextDef> text;
    struct ButtonDef {
        bool interactable = true;
        float pressedScale = 0.92f;
    };
    std::optional<ButtonDef> button;
    struct AnimatorDef {
        struct State {
            std::string name;
            AnimationClipPtr clip;
            std::string next;
        };
        std::vector<State> states;
        std::string defaultState;
        bool unscaled = false;
    };
    std::optional<AnimatorDef> animator;
    struct AnimationDef {
        AnimationClipPtr clip;
        bool playAutomatically = false;
        bool unscaled = false;
    };
    std::optional<AnimationDef> animation;
    std::vector<LayoutNode> children;
};

struct Preset {
    const char* name;
    glm::vec2 min, max, pivot;
};

const Preset kPresets[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},       {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},         {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},             {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},          {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},       {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},      {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

const char* const kAlignments[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Lays `over` on `base`: objects merge field by field, children merge by name
// (a child named as one of the base's is laid on it; another is added before
// the next child `over` shares with the base, else at the end), anything else
// is replaced.
void merge_into(nlohmann::json& base, const nlohmann::json& over);

void merge_children(nlohmann::json& base, const nlohmann::json& over) {
    std::vector<nlohmann::json> added;  // waiting for the next shared child
    for (const nlohmann::json& child : over) {
        std::size_t same = base.size();
        if (child.is_object() && child.contains("name"))
            for (std::size_t i = 0; i < base.size(); ++i)
                if (base[i].is_object() && base[i].contains("name") && base[i]["name"] == child["name"]) same = i;
        if (same == base.size()) {
            added.push_back(child);
            continue;
        }
        merge_into(base[same], child);
        for (nlohmann::json& a : added) base.insert(base.begin() + static_cast<std::ptrdiff_t>(same++), std::move(a));
        added.clear();
    }
    for (nlohmann::json& a : added) base.push_back(std::move(a));
}

void merge_into(nlohmann::json& base, const nlohmann::json& over) {
    for (const auto& [key, value] : over.items()) {
        auto it = base.find(key);
        if (it != base.end() && key == "children" && it->is_array() && value.is_array())
            merge_children(*it, value);
        else if (it != base.end() && it->is_object() && value.is_object())
            merge_into(*it, value);
        else
            base[key] = value;
    }
}

class NodeReader {
public:
    NodeReader(const std::string& file, ContentErrors& errors, const nlohmann::json& styles)
        : m_file(file), m_errors(errors), m_styles(styles) {}

    // The names of every node read, for the references between nodes.
    const std::vector<std::string>& names() const { return m_names; }

    LayoutNode Read(const nlohmann::json& authored, const std::string& parentPath, int index) {
        LayoutNode node;
        std::string provisional = parentPath.empty() ? "root" : parentPath + "/children[" + std::to_string(index) + "]";
        if (!authored.is_object()) return node;
        // Errors in the node's styles name it by its authored name where it has one.
        if (auto named = authored.find("name"); named != authored.end() && named->is_string())
            provisional = parentPath.empty() ? named->get<std::string>() : parentPath + "/" + named->get<std::string>();
        JsonReader probe(authored, m_file, m_errors, provisional);
        const nlohmann::json json = Styled(authored, probe, 0);
        node.name = JsonReader(json, m_file, m_scratch).String("name", "");
        if (node.name.empty()) {
            probe.Error("name", "missing");
            node.name = parentPath.empty() ? "Root" : "Node" + std::to_string(index);
        }
        m_names.push_back(node.name);
        std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        JsonReader r(json, m_file, m_errors, path);
        node.active = r.Bool("active", true);
        ReadRect(r, node);
        if (r.Has("canvas")) ReadCanvas(r.Object("canvas"), node);
        if (r.Has("referenceArea")) ReadArea(r.Object("referenceArea"), node);
        if (r.Has("canvasGroup")) ReadGroup(r.Object("canvasGroup"), node);
        if (r.Has("image")) ReadImage(r.Object("image"), node);
        if (r.Has("text")) ReadText(r.Object("text"), node);
        if (r.Has("button")) {
            JsonReader b = r.Object("button");
            node.button = LayoutNode::ButtonDef{b.Bool("interactable", true), b.Float("pressedScale", 0.92f)};
        }
        if (r.Has("animator")) ReadAnimator(r.Object("animator"), node);
        if (r.Has("animation")) ReadAnimation(r.Object("animation"), node);
        if (const nlohmann::json* children = r.Find("children")) {
            if (!children->is_array()) {
                r.Error("children", "expected an array of nodes");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    if (!(*children)[i].is_object()) {
                        r.Error("children[" + std::to_string(i) + "]", "expected a node object");
                        continue;
                    }
                    node.children.push_back(Read((*children)[i], path, static_cast<int>(i)));
                }
            }
        }
        return node;
    }

private:
    static constexpr int kStyleDepth = 8;  // styles built on styles; deeper is a loop

    // The node with its styles ("style": a name or a list of names) laid under its own fields.
    nlohmann::json Styled(const nlohmann::json& json, JsonReader& at, int depth) {
        const auto style = json.find("style");
        if (style == json.end()) return json;
        std::vector<std::string> names;
        if (style->is_string()) {
            names.push_back(style->get<std::string>());
        } else if (style->is_array() && std::all_of(style->begin(), style->end(), [](auto& v) { return v.is_string(); })) {
            for (const auto& v : *style) names.push_back(v.get<std::string>());
        } else {
            at.Error("style", "expected a style name or a list of style names");
        }
        nlohmann::json made = nlohmann::json::object();
        for (const std::string& name : names) {
            const auto found = m_styles.find(name);
            if (found == m_styles.end() || !found->is_object()) {
                at.Error("style", "no style '" + name + "'");
            } else if (depth >= kStyleDepth) {
                at.Error("style", "styles built on one another more than " + std::to_string(kStyleDepth) +
                                      " deep (a loop?) at '" + name + "'");
            } else {
                merge_into(made, Styled(*found, at, depth + 1));
            }
        }
        nlohmann::json own = json;
        own.erase("style");
        merge_into(made, own);
        return made;
    }

    glm::vec2 Vec2(JsonReader& r, const char* field, glm::vec2 fallback) {
        if (!r.Has(field)) return fallback;
        auto v = r.FloatArray(field);
        if (v.size() != 2) {
            r.Error(field, "expected [x, y]");
            return fallback;
        }
        return {v[0], v[1]};
    }

    glm::vec4 Color(JsonReader& r, const char* field, glm::vec4 fallback) {
        const nlohmann::json* c = r.Find(field);
        if (!c) return fallback;
        if (c->is_string()) {
            std::string s = c->get<std::string>();
            if (s.size() == 7 || s.size() == 9) {
                if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                    unsigned long v = std::stoul(s.substr(1), nullptr, 16);
                    if (s.size() == 7) v = (v << 8) | 0xFF;
                    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                            (v & 0xFF) / 255.0f};
                }
            }
        } else if (c->is_array() && (c->size() == 3 || c->size() == 4)) {
            auto v = r.FloatArray(field);
            if (v.size() == c->size()) return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
            return fallback;
        }
        r.Error(field, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return fallback;
    }

    void ReadRect(JsonReader& r, LayoutNode& node) {
        if (r.Has("anchor")) {
            std::string preset = r.String("anchor", "");
            bool found = false;
            for (const Preset& p : kPresets)
                if (preset == p.name) {
                    node.anchorMin = p.min;
                    node.anchorMax = p.max;
                    node.pivot = p.pivot;
                    found = true;
                }
            // A stretch along an axis starts with no extra size along it.
            if (found) node.sizeDelta = glm::mix(glm::vec2(100.0f), glm::vec2(0.0f), glm::vec2(node.anchorMax != node.anchorMin));
            if (!found) r.Error("anchor", "unknown preset '" + preset + "'");
        }
        if (!r.Has("rect")) return;
        JsonReader rect = r.Object("rect");
        node.anchorMin = Vec2(rect, "anchorMin", node.anchorMin);
        node.anchorMax = Vec2(rect, "anchorMax", node.anchorMax);
        node.pivot = Vec2(rect, "pivot", node.pivot);
        node.anchoredPosition = Vec2(rect, "anchoredPosition", node.anchoredPosition);
        node.sizeDelta = Vec2(rect, "sizeDelta", node.sizeDelta);
        if (rect.Has("scale")) {
            auto s = rect.FloatArray("scale");
            if (s.size() == 2 || s.size() == 3)
                node.scale = {s[0], s[1], s.size() == 3 ? s[2] : 1.0f};
            else
                rect.Error("scale", "expected [x, y] or [x, y, z]");
        }
        node.rotation = rect.Float("rotation", 0.0f);
    }

    void ReadCanvas(JsonReader r, LayoutNode& node) {
        node.canvas = LayoutNode::CanvasDef{};
        node.canvas->sortingOrder = r.Int("sortingOrder", 0);
        node.canvas->matchWidthOrHeight = r.Float("matchWidthOrHeight", 0.5f);
        node.canvas->referenceResolution = Vec2(r, "referenceResolution", {720.0f, 1280.0f});
        static const char* const kScaleModes[] = {"matchWidthOrHeight", "expand"};
        node.canvas->scaleMode = Choice(r, "scaleMode", kScaleModes, Canvas::ScaleMode::MatchWidthOrHeight);
        node.canvas->turnWithWindow = r.Bool("turnWithWindow", false);
    }

    void ReadArea(JsonReader r, LayoutNode& node) {
        node.referenceArea = LayoutNode::AreaDef{};
        node.referenceArea->referenceSize = Vec2(r, "referenceSize", node.referenceArea->referenceSize);
        node.referenceArea->keepAbove = r.String("keepAbove", "");
        if (!node.referenceArea->keepAbove.empty()) m_references.push_back({r.Path(), node.referenceArea->keepAbove});
    }

public:
    // Reports the references to nodes the layout does not hold; run once the whole tree is read.
    void CheckReferences() {
        for (const auto& [at, name] : m_references)
            if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
                m_errors.Add(m_file, at + ".keepAbove", "no node '" + name + "' in the layout");
    }

private:

    void ReadGroup(JsonReader r, LayoutNode& node) {
        node.group = LayoutNode::GroupDef{};
        node.group->alpha = r.Float("alpha", 1.0f);
        node.group->interactable = r.Bool("interactable", true);
        node.group->blocksRaycasts = r.Bool("blocksRaycasts", true);
    }

    template <class E, std::size_t N>
    E Choice(JsonReader& r, const char* field, const char* const (&names)[N], E fallback) {
        if (!r.Has(field)) return fallback;
        std::string v = r.String(field, "");
        for (std::size_t i = 0; i < N; ++i)
            if (v == names[i]) return static_cast<E>(i);
        std::string allowed;
        for (std::size_t i = 0; i < N; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
        r.Error(field, "unknown value '" + v + "' (" + allowed + ")");
        return fallback;
    }

    void ReadImage(JsonReader r, LayoutNode& node) {
        static const char* const kTypes[] = {"simple", "sliced", "filled"};
        static const char* const kMethods[] = {"horizontal", "vertical", "radial360"};
        LayoutNode::ImageDef def;
        if (r.Has("sprite")) {
            std::string sprite = r.String("sprite", "");
            if (!Resources::Exists(sprite, Resources::kImageExtensions))
                r.Error("sprite", "no sprite '" + sprite + "'");
            else if (!(def.sprite = Sprite::Load(sprite)))
                r.Error("sprite", "'" + sprite + "' is not a readable image");
        }
        def.color = Color(r, "color", def.color);
        def.type = Choice(r, "type", kTypes, Image::Type::Simple);
        def.fillMethod = Choice(r, "fillMethod", kMethods, Image::FillMethod::Horizontal);
        def.fillOrigin = r.Int("fillOrigin", 0);
        def.fillClockwise = r.Bool("fillClockwise", true);
        def.fillAmount = r.Float("fillAmount", 1.0f);
        if (def.fillAmount < 0 || def.fillAmount > 1) r.Error("fillAmount", "must be within 0..1");
        def.raycastTarget = r.Bool("raycastTarget", true);
        def.nativeSize = r.Bool("nativeSize", false);
        node.image = def;
    }

    TextEffect Effect(JsonReader r, glm::vec2 fallbackDistance) {
        TextEffect e;
        e.enabled = true;
        e.color = Color(r, "color", {0, 0, 0, 0.5f});
        e.distance = Vec2(r, "distance", fallbackDistance);
        return e;
    }

    void ReadText(JsonReader r, LayoutNode& node) {
        LayoutNode::TextDef def;
        def.text = r.String("text", "");
        def.fontSize = r.Int("fontSize", 32);
        if (def.fontSize <= 0) r.Error("fontSize", "must be positive");
        def.bold = r.Bool("bold", false);
        def.color = Color(r, "color", def.color);
        def.alignment = Choice(r, "alignment", kAlignments, TextAnchor::MiddleCenter);
        def.wrap = r.Bool("wrap", true);
        def.lineSpacing = r.Float("lineSpacing", 1.0f);
        if (r.Has("outline")) def.outline = Effect(r.Object("outline"), {2, 2});
        if (r.Has("shadow")) def.shadow = Effect(r.Object("shadow"), {2, -2});
        def.raycastTarget = r.Bool("raycastTarget", false);
        node.text = def;
    }

    AnimationClipPtr Clip(JsonReader& r, const std::string& field, const std::string& path) {
        if (!Resources::Exists(path, Resources::kJsonExtensions)) {
            r.Error(field, "no clip '" + path + "'");
            return nullptr;
        }
        return AnimationClip::Load(path);
    }

    void ReadAnimator(JsonReader r, LayoutNode& node) {
        LayoutNode::AnimatorDef def;
        const nlohmann::json* states = r.Find("states");
        if (!states || !states->is_object()) {
            r.Error("states", "expected an object of state name to clip");
        } else {
            for (auto& [name, value] : states->items()) {
                std::string field = "states." + name;
                LayoutNode::AnimatorDef::State state{name, nullptr, ""};
                if (value.is_string()) {
                    state.clip = Clip(r, field, value.get<std::string>());
                } else if (value.is_object() && value.contains("clip") && value["clip"].is_string()) {
                    state.clip = Clip(r, field + ".clip", value["clip"].get<std::string>());
                    if (value.contains("next") && value["next"].is_string()) state.next = value["next"].get<std::string>();
                } else {
                    r.Error(field, "expected a clip path or {\"clip\": ..., \"next\": ...}");
                }
                if (state.clip) def.states.push_back(std::move(state));
            }
        }
        def.defaultState = r.String("default", "");
        if (!def.defaultState.empty() && states && states->is_object() && !states->contains(def.defaultState))
            r.Error("default", "no state '" + def.defaultState + "'");
        def.unscaled = r.Bool("unscaled", false);
        node.animator = std::move(def);
    }

    void ReadAnimation(JsonReader r, LayoutNode& node) {
        LayoutNode::AnimationDef def;
        std::string clip = r.String("clip");
        if (!clip.empty()) def.clip = Clip(r, "clip", clip);
        def.playAutomatically = r.Bool("playAutomatically", false);
        def.unscaled = r.Bool("unscaled", false);
        node.animation = std::move(def);
    }

    const std::string& m_file;
    ContentErrors& m_errors;
    const nlohmann::json& m_styles;
    ContentErrors m_scratch;  // errors of look-ahead reads, reported again by the real read
    std::vector<std::string> m_names;
    std::vector<std::pair<std::string, std::string>> m_references;  // (field path, node name)
};

// Areas that keep above another node of the layout, resolved once the whole tree is built.
using PendingAreas = std::vector<std::pair<ReferenceAreaFitter*, std::string>>;

GameObject& build_node(const LayoutNode& node, Scene& scene, Transform* parent, PendingAreas& areas) {
    GameObject& go = scene.CreateGameObject(node.name, parent, std::make_unique<RectTransform>());
    auto& rt = dynamic_cast<RectTransform&>(go.transform());
    rt.SetAnchors(node.anchorMin, node.anchorMax);
    rt.SetPivot(node.pivot);
    rt.SetSizeDelta(node.sizeDelta);
    rt.SetAnchoredPosition(node.anchoredPosition);
    rt.SetLocalScale(node.scale);
    if (node.rotation != 0.0f) rt.SetLocalEulerAngles({0, 0, node.rotation});
    if (node.canvas) {
        auto& c = go.AddComponent<Canvas>();
        c.sortingOrder = node.canvas->sortingOrder;
        c.matchWidthOrHeight = node.canvas->matchWidthOrHeight;
        c.referenceResolution = node.canvas->referenceResolution;
        c.scaleMode = node.canvas->scaleMode;
        c.turnWithWindow = node.canvas->turnWithWindow;
    }
    if (node.referenceArea) {
        auto& area = go.AddComponent<ReferenceAreaFitter>();
        area.referenceSize = node.referenceArea->referenceSize;
        if (!node.referenceArea->keepAbove.empty()) areas.emplace_back(&area, node.referenceArea->keepAbove);
    }
    if (node.group) {
        auto& g = go.AddComponent<CanvasGroup>();
        g.alpha = node.group->alpha;
        g.interactable = node.group->interactable;
        g.blocksRaycasts = node.group->blocksRaycasts;
    }
    if (node.image) {
        auto& i = go.AddComponent<Image>();
        const auto& d = *node.image;
        i.sprite = d.sprite;
        i.color = d.color;
        i.type = d.type;
        i.fillMethod = d.fillMethod;
        i.fillOrigin = d.fillOrigin;
        i.fillClockwise = d.fillClockwise;
        i.SetFillAmount(d.fillAmount);
        i.raycastTarget = d.raycastTarget;
        if (d.nativeSize) i.SetNativeSize();
    }
    if (node.text) {
        auto& t = go.AddComponent<Text>();
        const auto& d = *node.text;
        t.text = d.text;
        t.fontSize = d.fontSize;
        t.fontStyle = d.bold ? FontStyle::Bold : FontStyle::Regular;
        t.color = d.color;
        t.alignment = d.alignment;
        t.horizontalOverflow = d.wrap ? Text::Overflow::Wrap : Text::Overflow::Overflow;
        t.lineSpacing = d.lineSpacing;
        t.outline = d.outline;
        t.shadow = d.shadow;
        t.raycastTarget = d.raycastTarget;
    }
    if (node.button) {
        auto& b = go.AddComponent<Button>();
        b.SetInteractable(node.button->interactable);
        b.pressedScale = node.button->pressedScale;
    }
    if (node.animator) {
        auto& a = go.AddComponent<Animator>();
        for (const auto& s : node.animator->states) a.AddState(s.name, s.clip, s.next);
        a.defaultState = node.animator->defaultState;
        if (node.animator->unscaled) a.updateMode = AnimatorUpdateMode::UnscaledTime;
        if (!a.defaultState.empty() && go.activeInHierarchy()) a.Play(a.defaultState);
    }
    if (node.animation) {
        auto& a = go.AddComponent<Animation>();
        a.clip = node.animation->clip;
        a.playAutomatically = node.animation->playAutomatically;
        if (node.animation->unscaled) a.updateMode = AnimatorUpdateMode::UnscaledTime;
    }
    for (const LayoutNode& child : node.children) build_node(child, scene, &go.transform(), areas);
    if (!node.active) go.SetActive(false);
    return go;
}

// The styles a layout may use: those of its imports, then its own over them.
nlohmann::json read_styles(JsonReader& top) {
    nlohmann::json styles = nlohmann::json::object();
    const std::vector<std::string> imports = top.StringArray("imports");
    for (std::size_t i = 0; i < imports.size(); ++i) {
        std::optional<nlohmann::json> imported = Resources::Exists(imports[i], Resources::kJsonExtensions)
                                                     ? Resources::LoadJson(imports[i])
                                                     : std::nullopt;
        const std::string field = "imports[" + std::to_string(i) + "]";
        if (!imported) {
            top.Error(field, "no layout '" + imports[i] + "'");
        } else if (imported->contains("styles") && !(*imported)["styles"].is_object()) {
            top.Error(field, "'" + imports[i] + "': styles must be an object of style name to node fields");
        } else if (imported->contains("styles")) {
            styles.update((*imported)["styles"]);
        }
    }
    if (const nlohmann::json* own = top.Find("styles")) {
        if (own->is_object())
            styles.update(*own);
        else
            top.Error("styles", "expected an object of style name to node fields");
    }
    return styles;
}

// The node named `name` at any depth under `json` (depth first), or null.
const nlohmann::json* find_part(const nlohmann::json& json, std::string_view name) {
    if (!json.is_object()) return nullptr;
    if (auto it = json.find("name"); it != json.end() && it->is_string() && it->get<std::string>() == name) return &json;
    if (auto it = json.find("children"); it != json.end() && it->is_array())
        for (const nlohmann::json& child : *it)
            if (const nlohmann::json* found = find_part(child, name)) return found;
    return nullptr;
}

}  // namespace

ObjectTemplate UILayout::FromJson(const nlohmann::json& json, const std::string& file, ContentErrors& errors,
                                  std::function<void(GameObject& root)> onBuilt, std::string_view part) {
    JsonReader top(json, file, errors);
    const nlohmann::json* root = top.Find("root");
    if (!root || !root->is_object()) {
        top.Error("root", "missing: a layout needs a root node");
        return {};
    }
    if (!part.empty()) {
        root = find_part(*root, part);
        if (!root) {
            top.Error("root", "no node '" + std::string(part) + "'");
            return {};
        }
    }
    const nlohmann::json styles = read_styles(top);
    NodeReader reader(file, errors, styles);
    auto node = std::make_shared<LayoutNode>(reader.Read(*root, "", 0));
    reader.CheckReferences();
    std::string name = part.empty() ? top.String("name", node->name) : node->name;
    return ObjectTemplate(name, [node, onBuilt](Scene& scene, Transform* parent) -> GameObject& {
        PendingAreas areas;
        GameObject& go = build_node(*node, scene, parent, areas);
        for (auto& [area, above] : areas)
            if (Transform* t = go.transform().FindDeep(above)) area->keepAbove = dynamic_cast<RectTransform*>(t);
        if (onBuilt) onBuilt(go);
        return go;
    });
}

ObjectTemplate UILayout::BuildTemplate(std::string_view path, std::function<void(GameObject& root)> onBuilt,
                                       std::string_view part) {
    auto json = Resources::LoadJson(path);
    if (!json) return {};  // Resources has named the file and the reason
    std::string file(path);
    if (!file.ends_with(".json")) file += ".json";
    ContentErrors errors;
    ObjectTemplate made = FromJson(*json, file, errors, std::move(onBuilt), part);
    errors.LogAll();
    return made;
}

}  // namespace engine
