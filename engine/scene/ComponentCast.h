#pragma once
// dynamic_cast<T*> of a component, remembered per dynamic type.
//
// Look-ups by type (GetComponent, FindObjectsOfType) cast every component
// they pass, and a failing dynamic_cast walks the class hierarchy comparing
// type names with strcmp. The answer only depends on the complete type of
// the object (null, or a fixed offset from the Component part to the T
// part, virtual bases included), so the first cast of each type is kept in
// a small table per T and later casts of that type are a table read. The
// table holds every type it meets (a game has a hundred or so component
// types); only a full table falls back to casting.
// Scene objects are used from the main thread only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* component) {
    constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // kNoMatch when the type is not a T
    };
    constexpr std::size_t kSlots = 128;
    static Entry table[kSlots];
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    std::size_t slot = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57);
    for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
        Entry& entry = table[slot];
        if (entry.type == type)
            return entry.offset == kNoMatch ? nullptr
                                            : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset);
        if (entry.type) continue;
        T* cast = dynamic_cast<T*>(component);
        entry.type = type;
        entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNoMatch;
        return cast;
    }
    return dynamic_cast<T*>(component);
}

}  // namespace engine
