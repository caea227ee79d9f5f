#pragma once
// The solid pairs touching at this step and the step before, as two instance
// ids, in one open-addressed table: the contact bookkeeping notes every pair
// touching at a step and asks whether it touched at the step before, which
// one probe answers without sorting all of them. Each slot remembers the last
// step it was noted at, so starting a step clears nothing; slots of pairs
// that stopped touching are dropped when the table is rebuilt as it fills.
// Internal to engine/physics.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TouchingPairSet {
public:
    enum class Note : std::uint8_t {
        Began,      // not touching at the step before
        Continued,  // touching at the step before too
        Again,      // already noted at this step
    };

    // Begins the next step: what was noted becomes the step before's.
    void NextStep() { ++m_step; }

    // Notes the pair as touching at this step. Ids are never 0.
    Note Insert(std::uint64_t a, std::uint64_t b) {
        if (2 * (m_used + 1) > m_slots.size()) Rebuild();
        Slot& slot = m_slots[Find(a, b)];
        if (slot.a == 0) {
            slot = {a, b, m_step};
            ++m_used;
            return Note::Began;
        }
        if (slot.step == m_step) return Note::Again;
        const bool before = slot.step + 1 == m_step;
        slot.step = m_step;
        return before ? Note::Continued : Note::Began;
    }

private:
    struct Slot {
        std::uint64_t a = 0, b = 0;
        std::uint32_t step = 0;  // the last step it was noted at
    };

    static std::size_t Hash(std::uint64_t a, std::uint64_t b) {
        std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    // The slot holding the pair, or the empty one where it would go.
    std::size_t Find(std::uint64_t a, std::uint64_t b) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.a == 0 || (slot.a == a && slot.b == b)) return i;
        }
    }
    bool Live(const Slot& slot) const { return slot.a != 0 && slot.step + 1 >= m_step; }
    // Keeps the pairs of this step and the step before in a table a quarter full at most.
    void Rebuild() {
        std::vector<Slot> old = std::move(m_slots);
        std::size_t live = 1;
        for (const Slot& slot : old) live += Live(slot) ? 1 : 0;
        std::size_t size = 64;
        while (size < 4 * live) size *= 2;
        m_slots.assign(size, Slot{});
        m_used = 0;
        for (const Slot& slot : old) {
            if (!Live(slot)) continue;
            m_slots[Find(slot.a, slot.b)] = slot;
            ++m_used;
        }
    }

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::size_t m_used = 0;          // slots holding a pair, touching lately or not
    std::uint32_t m_step = 2;   // never 0 or 1, so a new slot's 0 is neither this step nor the one before
};

}  // namespace engine
