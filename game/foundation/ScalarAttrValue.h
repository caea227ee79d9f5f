#pragma once
// The common shape of the integer, flag and text holders: a value bound to one
// storage key, read from memory, written through on every assignment.
//
// `Storage` supplies `static T Read(const std::string& key, const T& fallback)`
// and `static void Write(const std::string& key, const T& value)`.

#include <string>
#include <utility>

#include "game/foundation/Multicast.h"

template <class T, class Storage>
class ScalarAttrValue {
public:
    // Only remembers the key and the default; storage is not touched.
    ScalarAttrValue(std::string name, T defaultValue) : Name(std::move(name)), Default(std::move(defaultValue)) {}

    // The in-memory value; the type's zero value until Init.
    const T& Value() const { return m_value; }

    // Stores, writes the entry at once, then raises onChanged. Assigning the
    // current value again still writes and raises.
    void SetValue(T value) {
        m_value = std::move(value);
        Storage::Write(Name, m_value);
        onChanged.Invoke(m_value);
    }

    // Loads the entry (fallback Default) through SetValue, so a fresh install
    // gets its entry written with the default.
    void Init() { SetValue(Storage::Read(Name, Default)); }

    // Raises onChanged with the current value; storage is not touched.
    void Refresh() const { onChanged.Invoke(m_value); }

private:
    T m_value{};

public:
    Multicast<const T&> onChanged;
    std::string Name;
    T Default;
};
