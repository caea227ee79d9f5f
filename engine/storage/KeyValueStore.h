#pragma once
// Persistent key-value storage of integers and texts, the way the game keeps
// a player's progress. Every Set is one committed write.

#include <string>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
