#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

int MemoryKeyValueStore::GetInt(const std::string& key, int fallback) {
    const Entry* entry = Find(key);
    return entry && entry->intValue ? *entry->intValue : fallback;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) { m_entries[key] = Entry{value, std::nullopt}; }

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    const Entry* entry = Find(key);
    return entry && entry->textValue ? *entry->textValue : fallback;
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    m_entries[key] = Entry{std::nullopt, value};
}

void MemoryKeyValueStore::DeleteKey(const std::string& key) { m_entries.erase(key); }

void MemoryKeyValueStore::DeleteAll() { m_entries.clear(); }

const MemoryKeyValueStore::Entry* MemoryKeyValueStore::Find(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

void MemoryKeyValueStore::Put(const std::string& key, Entry entry) {
    if (!entry.intValue && !entry.textValue) {
        m_entries.erase(key);
        return;
    }
    m_entries[key] = std::move(entry);
}

}  // namespace engine
