#pragma once
// The most recent entries of a record that grows for as long as the program
// runs (analytics events, vibrations): kept for inspection, bounded so that
// a long session does not grow with it. Older entries fall off the front.

#include <cstddef>
#include <deque>

namespace services {

template <class T>
class RecentHistory {
public:
    explicit RecentHistory(std::size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    void Add(T entry) {
        if (m_entries.size() == m_capacity) m_entries.pop_front();
        m_entries.push_back(std::move(entry));
    }
    void Clear() { m_entries.clear(); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const T& operator[](std::size_t i) const { return m_entries[i]; }
    const T& back() const { return m_entries.back(); }
    const T& front() const { return m_entries.front(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    std::size_t capacity() const { return m_capacity; }

private:
    std::size_t m_capacity;
    std::deque<T> m_entries;
};

}  // namespace services
