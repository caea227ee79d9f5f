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

    // The changes between Begin and the matching Commit reach storage as one
    // committed write: after a kill the store holds all of them or none.
    // Pairs nest; only the outermost Commit writes. Reads see the changes at
    // once. A store that writes nothing itself needs neither.
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}
};

}  // namespace engine
