#pragma once
// The named parts of a screen built from a layout file, for the code that
// gives them their behaviour. A part is named by its object's name (found at
// any depth) or by a path whose first name is found at any depth and whose
// rest walks direct children ("BtnVideo/Coin"). A missing part or component
// is logged against the layout file (once) and yields null, so the screen is
// wired with what the layout holds.

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
}

class LayoutParts {
public:
    LayoutParts(engine::GameObject& root, std::string layout) : m_root(root), m_layout(std::move(layout)) {}

    engine::GameObject& root() const { return m_root; }
    engine::GameObject* Object(std::string_view name) const;
    engine::RectTransform* Rect(std::string_view name) const;

    // The part's component the layout gave it.
    template <class T>
    T* Get(std::string_view name) const {
        engine::GameObject* go = Object(name);
        T* component = go ? go->GetComponent<T>() : nullptr;
        if (go && !component) Missing(name, false);
        return component;
    }

    // A behaviour the code adds to the part (null when the part is missing).
    template <class T>
    T* Add(std::string_view name) const {
        engine::GameObject* go = Object(name);
        return go ? &go->AddComponent<T>() : nullptr;
    }

    // Calls `(screen.*handler)()` on the part's button press, while the screen lives.
    template <class S>
    void OnClick(std::string_view name, S& screen, void (S::*handler)()) const {
        auto* button = Get<engine::Button>(name);
        if (!button) return;
        engine::Ref<S> self(screen);
        button->onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    }

private:
    // Logs once per name: the part is not there, or (`part` false) it lacks the component asked for.
    void Missing(std::string_view name, bool part) const;

    engine::GameObject& m_root;
    std::string m_layout;
    mutable std::set<std::string, std::less<>> m_reported;
};
