#pragma once
// dynamic_cast<T*> of a component, remembered per dynamic type.
//
// Look-ups by type (GetComponent, FindObjectsOfType) cast every component
// they pass, and a failing dynamic_cast walks the class hierarchy comparing
// type names with strcmp. The answer only depends on the complete type of
// the object (null, or a fixed offset from the Component part to the T
// part, virtual bases included), so the first cast of each type is kept in
// a small table per T and later casts of that type are a table read.
// Scene objects are used from the main thread only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* component) {
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool matches = false;
    };
    static Entry table[32];
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    Entry& entry = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 32];
    if (entry.type != type) {
        T* cast = dynamic_cast<T*>(component);
        entry.type = type;
        entry.matches = cast != nullptr;
        entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
    }
    return entry.matches ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset) : nullptr;
}

}  // namespace engine
