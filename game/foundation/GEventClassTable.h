#pragma once
// The marked event classes of the framework layer, listed once by hand in
// place of a scan over the module. EventManager::Init makes one instance per
// mark and registers it; the game's own marked classes are not listed here
// and stay unregistered until someone registers them.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/foundation/GEventAttribute.h"
#include "game/foundation/IEvent.h"

struct GEventClassEntry {
    std::string className;
    std::vector<GEventAttribute> marks;
    // Makes a new instance; answers its IEvent face, or null when the class
    // does not implement IEvent.
    std::function<std::shared_ptr<IEvent>()> create;
};

template <class T>
GEventClassEntry MarkEventClass(std::string className, std::vector<GEventAttribute> marks) {
    GEventClassEntry entry{std::move(className), std::move(marks), {}};
    entry.create = []() -> std::shared_ptr<IEvent> {
        auto instance = std::make_shared<T>();
        if constexpr (std::is_base_of_v<IEvent, T>) {
            return instance;
        } else {
            return nullptr;
        }
    };
    return entry;
}

class GEventClassTable {
public:
    // The framework layer's marked classes, in declaration order.
    static std::vector<GEventClassEntry>& Framework();
};
