#pragma once
// A key-value store held in memory only: the store of unit tests and the read
// cache of the SQLite store. An entry holds an integer, a text or, when it was
// loaded from a database edited by hand, both; each getter sees only its own
// kind, so an integer read with GetString yields the fallback.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryKeyValueStore : public KeyValueStore {
public:
    struct Entry {
        std::optional<int> intValue;
        std::optional<std::string> textValue;
    };

    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // The entry under `key`, or null; valid until the next change.
    const Entry* Find(const std::string& key) const;
    // Stores an entry as it is (both kinds may be set); an empty entry removes the key.
    void Put(const std::string& key, Entry entry);
    std::size_t Size() const { return m_entries.size(); }

private:
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace engine
