#pragma once
// Ref<T>: the one way to hold a game object or component beyond the current
// call. A weak handle on the target's life block: it reads as null once the
// target has been destroyed, so a stale reference is always detectable.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    // The target, or null when none was set or it has been destroyed.
    T* Get() const { return (m_life && m_life->object) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset(T* target = nullptr) {
        m_ptr = target;
        m_life = target ? target->Life() : nullptr;
    }

    // A downcast that yields null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> m_life;
    T* m_ptr = nullptr;
};

}  // namespace engine
