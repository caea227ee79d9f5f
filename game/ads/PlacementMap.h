#pragma once
// A small map keyed by placement that keeps insertion order: the id tables
// and the per-placement lists fall back to "the first one ever inserted".

#include <utility>
#include <vector>

#include "game/ads/AdPlacement.h"

template <class V>
class PlacementMap {
public:
    V* Find(AdPlacement key) {
        for (auto& [k, v] : m_entries)
            if (k == key) return &v;
        return nullptr;
    }
    const V* Find(AdPlacement key) const { return const_cast<PlacementMap*>(this)->Find(key); }
    bool Contains(AdPlacement key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing key in place (its position is kept).
    V& Set(AdPlacement key, V value) {
        if (V* v = Find(key)) return *v = std::move(value);
        return m_entries.emplace_back(key, std::move(value)).second;
    }

    // The value inserted first; null when empty.
    V* First() { return m_entries.empty() ? nullptr : &m_entries.front().second; }
    const V* First() const { return m_entries.empty() ? nullptr : &m_entries.front().second; }

    bool Empty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<AdPlacement, V>> m_entries;
};
