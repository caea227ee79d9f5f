#pragma once
// A Bullet shape of type `Shape` whose storage comes from a pool of
// cache-line-aligned slots: the shapes of a level's balls lie next to each
// other, each starting a cache line (a sphere's radius and type on one line),
// instead of straddling lines among the components' allocations. Deleting it
// through a btCollisionShape pointer returns its slot (the destructor is
// virtual, so the pool's operator delete is the one called). Internal to
// engine/physics.

#include <cstddef>
#include <utility>

#include "engine/physics/BlockPool.h"

namespace engine {

inline constexpr std::size_t kShapeLine = 64;

// One pool for every pooled shape of a slot size; it outlives the worlds and their shapes.
template <std::size_t Slot>
BlockPool<Slot, kShapeLine>& shape_pool() {
    static auto* pool = new BlockPool<Slot, kShapeLine>();
    return *pool;
}

template <class Shape>
class PooledShape final : public Shape {
public:
    template <class... Args>
    explicit PooledShape(Args&&... args) : Shape(std::forward<Args>(args)...) {}

    static void* operator new(std::size_t) { return shape_pool<kSlot>().Allocate(kSlot); }
    static void operator delete(void* memory) noexcept { shape_pool<kSlot>().Free(memory); }

private:
    static constexpr std::size_t kSlot = (sizeof(Shape) + kShapeLine - 1) / kShapeLine * kShapeLine;
};

}  // namespace engine
