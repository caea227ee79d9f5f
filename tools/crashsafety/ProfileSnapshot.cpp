#include "tools/crashsafety/ProfileSnapshot.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/foundation/AttrName.h"

namespace crashsafety {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreFile = "prefs.sqlite3";
constexpr const char* kSetAsideMark = "prefs.sqlite3.corrupt-";

// The profile keys that hold texts; the others hold integers.
const std::set<std::string>& text_keys() {
    static const std::set<std::string> keys{AttrName::UserName, AttrName::UnlockedSkin};
    return keys;
}

// A key whose row holds the other kind reads as the fallback of each kind.
bool holds_its_kind(engine::KeyValueStore& store, const std::string& key) {
    if (!store.HasKey(key)) return false;
    if (text_keys().count(key)) return store.GetString(key, "\x01") != "\x01";
    return store.GetInt(key, 1) == store.GetInt(key, 2);
}

std::vector<std::string> set_aside_files(const fs::path& dataDir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dataDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kSetAsideMark, 0) == 0) found.push_back(name);
    }
    return found;
}

// The ids of a stored list "3|7|7"; pieces that are not numbers are left out.
std::set<int> unlocked_skins(const std::string& text) {
    std::set<int> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string piece = text.substr(start, end - start);
        char* rest = nullptr;
        const long id = std::strtol(piece.c_str(), &rest, 10);
        if (!piece.empty() && rest && *rest == '\0') ids.insert(static_cast<int>(id));
        start = end + 1;
    }
    return ids;
}

// The store's files copied to a private folder, removed again when done. A
// writer killed in the middle of a transaction leaves a hot rollback journal
// (or a WAL to recover) that only a writing connection may apply; opening the
// copy for writing shows what the game's next start will find, and leaves the
// data folder itself untouched.
class StoreCopy {
public:
    explicit StoreCopy(const fs::path& file) {
        std::string pattern = (fs::temp_directory_path() / "homeward-crashsafety-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            m_error = "cannot make a folder for a copy of " + file.string();
            return;
        }
        m_folder = pattern;
        for (const char* suffix : {"", "-journal", "-wal"}) {
            const fs::path from = file.string() + suffix;
            std::error_code ec;
            if (!fs::exists(from, ec)) continue;
            fs::copy_file(from, m_folder / (file.filename().string() + suffix), ec);
            if (ec) {
                m_error = "cannot copy " + from.string() + ": " + ec.message();
                return;
            }
        }
    }
    ~StoreCopy() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    const std::string& error() const { return m_error; }
    fs::path file() const { return m_folder / kStoreFile; }

private:
    fs::path m_folder;
    std::string m_error;
};

}  // namespace

const std::vector<std::string>& ProfileSnapshot::ProfileKeys() {
    static const std::vector<std::string> keys{
        AttrName::Keys,          AttrName::Coins,           AttrName::Points,
        AttrName::SkinRewardToPlayed, AttrName::ChestSkinPassed, AttrName::UserName,
        AttrName::PlayCount,     AttrName::NoAds,           AttrName::LastSkinRewardLevel,
        AttrName::Score,         AttrName::BestScore,       AttrName::IsNeedTutorials,
        AttrName::VibratorEnable, AttrName::SoundEnable,    AttrName::LevelNum,
        AttrName::CurrentSkinId, AttrName::UnlockedSkin,
    };
    return keys;
}

ProfileSnapshot ProfileSnapshot::Read(const fs::path& dataDir) {
    ProfileSnapshot snapshot;
    snapshot.setAside = set_aside_files(dataDir);
    const fs::path file = dataDir / kStoreFile;
    std::error_code ec;
    snapshot.fileExists = fs::exists(file, ec);
    if (!snapshot.fileExists) return snapshot;

    StoreCopy copy(file);
    if (!copy.error().empty()) {
        snapshot.problems.push_back(copy.error());
        return snapshot;
    }
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    {
        engine::ScopedLogCapture capture;
        store = engine::SqliteKeyValueStore::Open(copy.file());
        for (const engine::LogEntry& entry : capture->Entries())
            if (entry.level != engine::LogLevel::Info) snapshot.problems.push_back(entry.message);
    }
    // A copy the store finds unusable is set aside in the private folder, and
    // the log says so, which counts as a problem here.
    snapshot.opened = store->IsPersistent() && snapshot.problems.empty();
    if (!snapshot.opened) return snapshot;
    for (const std::string& key : ProfileKeys())
        if (holds_its_kind(*store, key)) snapshot.presentKeys.insert(key);
    if (snapshot.presentKeys.count(AttrName::LevelNum)) snapshot.levelNum = store->GetInt(AttrName::LevelNum);
    if (snapshot.presentKeys.count(AttrName::Coins)) snapshot.coins = store->GetInt(AttrName::Coins);
    snapshot.unlockedSkins = unlocked_skins(store->GetString(AttrName::UnlockedSkin));
    return snapshot;
}

}  // namespace crashsafety
