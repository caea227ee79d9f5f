#pragma once
// What the player's store holds between two runs, read from outside: a copy
// of the data folder's prefs.sqlite3 (with its journal or WAL) opened the way
// the game opens it, so a transaction cut off by a kill is rolled back as the
// game's next start would do, while the folder itself is neither written nor
// moved aside; plus the leftovers a store sets aside when it finds its file
// unusable.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace crashsafety {

struct ProfileSnapshot {
    bool fileExists = false;
    // The store opened with no error or warning (integrity check passed,
    // every row readable).
    bool opened = false;
    std::vector<std::string> problems;  // log lines of the store while opening
    std::set<std::string> presentKeys;  // profile keys holding a value of their kind
    std::optional<int> levelNum;
    std::optional<int> coins;
    std::set<int> unlockedSkins;  // the ids listed in "UnlockedSkin"
    std::vector<std::string> setAside;  // "prefs.sqlite3.corrupt-<n>" files in the folder

    // The profile's keys: every value the player profile and the skin
    // bookkeeping bind to storage.
    static const std::vector<std::string>& ProfileKeys();
    static ProfileSnapshot Read(const std::filesystem::path& dataDir);
};

}  // namespace crashsafety
