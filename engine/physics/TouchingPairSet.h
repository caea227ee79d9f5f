#pragma once
// The solid pairs touching at one step, as two instance ids, in an
// open-addressed table: the contact bookkeeping asks of every touching pair
// whether it touched at the step before, which a lookup answers without
// sorting all of them. Internal to engine/physics.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class TouchingPairSet {
public:
    // Adds the pair; false when it was there already. Ids are never 0.
    bool Insert(std::uint64_t a, std::uint64_t b) {
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        Slot& slot = m_slots[Find(a, b)];
        if (slot.a != 0) return false;
        slot = {a, b};
        ++m_count;
        return true;
    }
    bool Contains(std::uint64_t a, std::uint64_t b) const { return !m_slots.empty() && m_slots[Find(a, b)].a != 0; }
    // Empties the table and keeps its room.
    void Clear() {
        if (m_count == 0) return;
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    struct Slot {
        std::uint64_t a = 0, b = 0;
    };

    static size_t Hash(std::uint64_t a, std::uint64_t b) {
        std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    // The slot holding the pair, or the empty one where it would go.
    size_t Find(std::uint64_t a, std::uint64_t b) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.a == 0 || (slot.a == a && slot.b == b)) return i;
        }
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.a != 0) m_slots[Find(slot.a, slot.b)] = slot;
    }

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    size_t m_count = 0;
};

}  // namespace engine
