#pragma once
// Storage for objects of one size taken from blocks of many: objects made
// one after another lie next to each other, and their addresses stay put.
// Freed slots are reused before a new block is taken; blocks are kept for
// the process's life. Internal to engine/physics.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

template <std::size_t Size, std::size_t Align, std::size_t PerBlock = 64>
class BlockPool {
    static_assert(Size >= sizeof(void*) && Size % Align == 0);

public:
    void* Allocate(std::size_t size) {
        if (size != Size) throw std::bad_alloc();  // a derived type: not ours to hold
        std::lock_guard lock(m_mutex);
        if (!m_free) AddBlock();
        Slot* slot = m_free;
        m_free = slot->next;
        return slot;
    }

    void Free(void* memory) noexcept {
        if (!memory) return;
        std::lock_guard lock(m_mutex);
        Slot* slot = static_cast<Slot*>(memory);
        slot->next = m_free;
        m_free = slot;
    }

private:
    struct alignas(Align) Slot {
        union {
            Slot* next;
            std::byte bytes[Size];
        };
    };
    static_assert(sizeof(Slot) == Size);

    struct Block {
        Slot slots[PerBlock];
    };

    // Slots are handed out from the block's start, so a run of allocations
    // walks forward through memory.
    void AddBlock() {
        m_blocks.push_back(std::make_unique<Block>());
        Slot* slots = m_blocks.back()->slots;
        for (std::size_t i = PerBlock; i-- > 0;) {
            slots[i].next = m_free;
            m_free = &slots[i];
        }
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Block>> m_blocks;
    Slot* m_free = nullptr;
};

}  // namespace engine
