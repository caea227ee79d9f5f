#pragma once
// Base of everything a Ref<T> can point at: game objects and their components.
//
// Each object owns a small shared "life" block. The block's pointer is cleared
// when the object is really destroyed (at the end of the frame for Destroy),
// so every Ref taken earlier reads as null from then on instead of dangling.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it. `object` is null once the
// object is gone.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, in creation order.
    std::uint64_t GetInstanceID() const { return m_instanceId; }

    // True from the Destroy call until the object is gone.
    bool IsDestroying() const { return m_destroying; }

    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

protected:
    friend class Scene;
    void MarkDestroying() { m_destroying = true; }

private:
    std::shared_ptr<ObjectLife> m_life;
    std::uint64_t m_instanceId;
    bool m_destroying = false;
};

}  // namespace engine
