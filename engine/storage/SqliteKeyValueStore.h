#pragma once
// The player's key-value store on disk: one SQLite file holding the table
//   prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)
// in WAL mode. Every Set or Delete is its own committed transaction, so a
// process killed right after an assignment keeps it; changes grouped by
// BeginTransaction/CommitTransaction are committed together.
//
// Reads never touch the file: all rows are loaded into memory at open and the
// cache is updated on every change. A database that cannot be read (corrupt,
// truncated, not a database, wrong table layout) is renamed to
// "<file>.corrupt-<n>" (kept for inspection, never deleted), the fault is
// logged, and a fresh database is started. A write that fails (read-only
// folder, full disk, locked by another process) is logged once per kind of
// failure; the value stays in memory and is written again with the next
// successful write, so nothing assigned is lost while the game keeps running.
//
// Main thread only. SQL text is fixed; keys and values are always bound.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    struct Options {
        // How long a write waits for another process's write lock.
        int busyTimeoutMs = 250;
        // Open without ever writing (inspection); every Set then fails and is logged.
        bool readOnly = false;
    };

    // Opens or creates the database at `path`. Always returns a store: when no
    // database can be used at all it keeps values in memory only (logged).
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& path);
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& path, Options options);
    ~SqliteKeyValueStore() override;

    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int fallback = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void BeginTransaction() override;
    void CommitTransaction() override;

    // Whether a database is open (false: values live in memory only).
    bool IsPersistent() const { return m_db != nullptr; }
    // Whether every change so far has reached the database.
    bool IsSaved() const { return m_unsavedKeys.empty() && !m_unsavedDeleteAll; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    struct OpenFault;
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };

    SqliteKeyValueStore(std::filesystem::path path, Options options);

    bool TryOpen(OpenMode mode, OpenFault& fault);
    bool OpenForReading();
    bool Exec(const char* sql, OpenFault& fault);
    bool CheckIntegrity(OpenFault& fault);
    bool LoadRows(OpenFault& fault);
    // Whether the file holds the prefs table; nothing when the question itself failed.
    std::optional<bool> HasPrefsTable(OpenFault& fault);
    void LoadRow(sqlite3_stmt* statement);
    bool Prepare(const char* sql, sqlite3_stmt** statement, OpenFault& fault);
    void Close();

    void Persist(const std::string& key);
    void FlushUnsaved();
    bool WriteUnsaved();
    bool WriteEntry(const std::string& key);
    bool Run(sqlite3_stmt* statement, const std::string& what);
    void ReportWriteFailure(int code, const std::string& what, const std::string& reason);

    std::filesystem::path m_path;
    Options m_options;
    sqlite3* m_db = nullptr;            // null when running in memory only
    sqlite3_stmt* m_upsert = nullptr;   // (key, int_value, text_value)
    sqlite3_stmt* m_delete = nullptr;   // (key)
    sqlite3_stmt* m_deleteAll = nullptr;
    MemoryKeyValueStore m_cache;        // every row, as the game sees it
    std::set<std::string> m_unsavedKeys;  // keys whose row differs from the cache
    bool m_unsavedDeleteAll = false;      // a DeleteAll that has not reached the file
    int m_transactionDepth = 0;           // open BeginTransaction calls; changes wait for the last Commit
    std::set<int> m_reportedFailures;     // SQLite primary result codes already logged
};

}  // namespace engine
