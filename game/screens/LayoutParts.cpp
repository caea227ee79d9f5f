#include "game/screens/LayoutParts.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* LayoutParts::Object(std::string_view name) const {
    const std::size_t slash = name.find('/');
    engine::Transform* t = m_root.name == name.substr(0, slash) ? &m_root.transform()
                                                                 : m_root.transform().FindDeep(name.substr(0, slash));
    if (t && slash != std::string_view::npos) t = t->Find(name.substr(slash + 1));
    if (!t) {
        Missing(name, true);
        return nullptr;
    }
    return &t->gameObject();
}

engine::RectTransform* LayoutParts::Rect(std::string_view name) const {
    engine::GameObject* go = Object(name);
    return go ? dynamic_cast<engine::RectTransform*>(&go->transform()) : nullptr;
}

void LayoutParts::Missing(std::string_view name, bool part) const {
    if (!m_reported.emplace(name).second) return;
    const std::string where = "'" + std::string(name) + "' under '" + m_root.name + "'";
    const std::string fault = part ? "no " + where : where + " lacks the picture, caption, button or clip the game uses";
    engine::Debug::LogError(m_layout + ": " + fault + "; the screen goes on without it");
}
