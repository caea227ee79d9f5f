#pragma once
// The process-wide store the game reads and writes, set up by the application
// (SQLite in the data folder) or by a test (in memory).

#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    static void SetStore(std::shared_ptr<KeyValueStore> store);
    // The store in use; an in-memory one is created on first use when none was set.
    static KeyValueStore& Store();

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace engine
