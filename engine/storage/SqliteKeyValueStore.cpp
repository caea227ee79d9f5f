#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Why an open failed. `content` faults are the file's own (not a database,
// corrupt, wrong layout) and send it aside; the others (missing folder,
// permissions, locks) leave the file alone.
struct SqliteKeyValueStore::OpenFault {
    bool content = false;
    int code = SQLITE_OK;
    std::string reason;
};

namespace {

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool is_content_fault(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // after a successful open: a table layout we cannot use
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

fs::path with_suffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

bool exists_quietly(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the database and its WAL/SHM companions to the first free
// "<file>.corrupt-<n>". A stale WAL left behind would be replayed into the
// fresh database, so failing to move it counts as failing altogether.
bool move_aside(const fs::path& path, fs::path& aside, std::string& error) {
    for (int n = 1;; ++n) {
        aside = with_suffix(path, fmt::format(".corrupt-{}", n));
        bool taken = exists_quietly(aside);
        for (const char* suffix : kCompanionSuffixes) taken = taken || exists_quietly(with_suffix(aside, suffix));
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = with_suffix(path, suffix);
        if (!exists_quietly(companion)) continue;
        fs::rename(companion, with_suffix(aside, suffix), ec);
        if (ec) {
            error = fmt::format("{}: {}", companion.string(), ec.message());
            return false;
        }
    }
    return true;
}

// The path as the path part of a file: URI.
std::string uri_path(const std::string& path) {
    std::string result;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            result += static_cast<char>(c);
        else
            result += fmt::format("%{:02X}", c);
    }
    return result;
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& path) { return Open(path, Options{}); }

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& path, Options options) {
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, options));
    OpenMode mode = options.readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite;
    OpenFault fault;
    if (store->TryOpen(mode, fault)) return store;
    store->Close();
    const std::string file = path.string();
    bool locked = (fault.code & 0xff) == SQLITE_BUSY || (fault.code & 0xff) == SQLITE_LOCKED;
    if (!fault.content && !locked && mode == OpenMode::ReadWrite && store->OpenForReading()) {
        // A file we may read but not write (read-only folder or file): the
        // player's values still load, and changes live in memory.
        store->m_reportedFailures.insert(SQLITE_READONLY);
        Log::Write(LogLevel::Error, fmt::format("prefs store {} cannot be written ({}); changes are kept in memory only",
                                                file, fault.reason));
        return store;
    }
    if (!fault.content || options.readOnly) {
        Log::Write(LogLevel::Error, fmt::format("prefs store {} cannot be opened ({}); values are kept in memory only",
                                                file, fault.reason));
        return store;
    }
    fs::path aside;
    std::string moveError;
    if (!move_aside(path, aside, moveError)) {
        Log::Write(LogLevel::Error,
                   fmt::format("prefs store {} cannot be read ({}) and cannot be moved aside ({}); values are kept in "
                               "memory only",
                               file, fault.reason, moveError));
        return store;
    }
    Log::Write(LogLevel::Error, fmt::format("prefs store {} cannot be read ({}); kept it as {} and started a fresh one",
                                            file, fault.reason, aside.string()));
    store->m_cache.DeleteAll();
    OpenFault fresh;
    if (store->TryOpen(OpenMode::ReadWrite, fresh)) return store;
    store->Close();
    Log::Write(LogLevel::Error, fmt::format("prefs store {} cannot be created ({}); values are kept in memory only",
                                            file, fresh.reason));
    return store;
}

// Read-only access to a WAL database needs its -shm file; where that cannot
// be created the file is read as immutable (we read it only once, at open).
bool SqliteKeyValueStore::OpenForReading() {
    std::error_code ec;
    if (!fs::is_regular_file(m_path, ec)) return false;
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        OpenFault ignored;
        m_cache.DeleteAll();
        if (TryOpen(mode, ignored)) return true;
        Close();
    }
    m_cache.DeleteAll();
    return false;
}

SqliteKeyValueStore::SqliteKeyValueStore(fs::path path, Options options)
    : m_path(std::move(path)), m_options(options) {}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

bool SqliteKeyValueStore::TryOpen(OpenMode mode, OpenFault& fault) {
    int flags = mode == OpenMode::ReadWrite ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
    std::string name = m_path.string();
    if (mode == OpenMode::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = "file:" + uri_path(name) + "?immutable=1";
    }
    int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        fault.reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        fault.code = rc;
        fault.content = (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_options.busyTimeoutMs);
    if (mode == OpenMode::ReadWrite) {
        // NORMAL in WAL mode: a commit survives the process being killed; a power
        // cut may lose the last commits but never corrupts the file.
        if (!Exec("PRAGMA journal_mode=WAL", fault) || !Exec("PRAGMA synchronous=NORMAL", fault) ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)", fault))
            return false;
    }
    if (mode != OpenMode::ReadWrite) {
        // A file whose writer was stopped between creating it and creating its
        // table holds no values yet: it reads as an empty store, not a broken one.
        std::optional<bool> hasTable = HasPrefsTable(fault);
        if (!hasTable) return false;
        if (!*hasTable) return CheckIntegrity(fault);
    }
    return CheckIntegrity(fault) && LoadRows(fault) &&
           Prepare("INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", &m_upsert, fault) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", &m_delete, fault) &&
           Prepare("DELETE FROM prefs", &m_deleteAll, fault);
}

bool SqliteKeyValueStore::Exec(const char* sql, OpenFault& fault) {
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    fault.reason = sqlite3_errmsg(m_db);
    fault.code = rc;
    fault.content = is_content_fault(rc);
    return false;
}

bool SqliteKeyValueStore::CheckIntegrity(OpenFault& fault) {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, fault)) return false;
    std::string verdict;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fault.reason = sqlite3_errmsg(m_db);
        fault.code = rc;
        fault.content = is_content_fault(rc);
        return false;
    }
    if (rc == SQLITE_ROW && verdict != "ok") {
        fault.reason = "integrity check: " + verdict;
        fault.content = true;
        return false;
    }
    return true;
}

std::optional<bool> SqliteKeyValueStore::HasPrefsTable(OpenFault& fault) {
    sqlite3_stmt* query = nullptr;
    if (!Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &query, fault))
        return std::nullopt;
    const int rc = sqlite3_step(query);
    sqlite3_finalize(query);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fault.reason = sqlite3_errmsg(m_db);
    fault.code = rc;
    fault.content = is_content_fault(rc);
    return std::nullopt;
}

bool SqliteKeyValueStore::LoadRows(OpenFault& fault) {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, int_value, text_value FROM prefs", &select, fault)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) LoadRow(select);
    sqlite3_finalize(select);
    if (rc == SQLITE_DONE) return true;
    fault.reason = sqlite3_errmsg(m_db);
    fault.code = rc;
    fault.content = is_content_fault(rc);
    return false;
}

// Rows written by this store hold exactly one value; a row edited by hand may
// hold values of the wrong storage class, which are skipped with a warning
// (the row itself stays in the file until the key is assigned again).
void SqliteKeyValueStore::LoadRow(sqlite3_stmt* row) {
    const std::string file = m_path.string();
    if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
        Log::Write(LogLevel::Warning, fmt::format("prefs store {}: a row without a key is ignored", file));
        return;
    }
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    MemoryKeyValueStore::Entry entry;
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (value >= INT_MIN && value <= INT_MAX)
                entry.intValue = static_cast<int>(value);
            else
                Log::Write(LogLevel::Warning,
                           fmt::format("prefs store {}: key '{}': int_value {} is out of range; ignored", file, key,
                                       static_cast<long long>(value)));
            break;
        }
        default:
            Log::Write(LogLevel::Warning,
                       fmt::format("prefs store {}: key '{}': int_value is not an integer; ignored", file, key));
    }
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_NULL: break;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            entry.textValue = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            break;
        }
        default:
            Log::Write(LogLevel::Warning,
                       fmt::format("prefs store {}: key '{}': text_value is not a text; ignored", file, key));
    }
    m_cache.Put(key, std::move(entry));
}

bool SqliteKeyValueStore::Prepare(const char* sql, sqlite3_stmt** statement, OpenFault& fault) {
    int rc = sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr);
    if (rc == SQLITE_OK) return true;
    fault.reason = sqlite3_errmsg(m_db);
    fault.code = rc;
    fault.content = is_content_fault(rc);
    return false;
}

void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) { return m_cache.HasKey(key); }

int SqliteKeyValueStore::GetInt(const std::string& key, int fallback) { return m_cache.GetInt(key, fallback); }

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    return m_cache.GetString(key, fallback);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    m_cache.SetInt(key, value);
    Persist(key);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    m_cache.SetString(key, value);
    Persist(key);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    m_cache.DeleteKey(key);
    Persist(key);
}

void SqliteKeyValueStore::DeleteAll() {
    m_cache.DeleteAll();
    if (!m_db || !m_deleteAll) return;
    m_unsavedKeys.clear();
    m_unsavedDeleteAll = true;
    if (m_transactionDepth == 0) FlushUnsaved();
}

void SqliteKeyValueStore::BeginTransaction() { ++m_transactionDepth; }

void SqliteKeyValueStore::CommitTransaction() {
    if (m_transactionDepth == 0) return;
    if (--m_transactionDepth == 0) FlushUnsaved();
}

void SqliteKeyValueStore::Persist(const std::string& key) {
    if (!m_db || !m_upsert) return;  // in memory only, or a read-only file without its table
    m_unsavedKeys.insert(key);
    if (m_transactionDepth == 0) FlushUnsaved();
}

// Writes everything the file is missing in one SQLite transaction, so the
// changes of one store transaction (and the backlog a failure left) land
// together or not at all. On a failure nothing is written and everything
// stays unsaved; a broken disk costs one attempt per assignment.
void SqliteKeyValueStore::FlushUnsaved() {
    if (!m_unsavedDeleteAll && m_unsavedKeys.empty()) return;
    if (!m_unsavedDeleteAll && m_unsavedKeys.size() == 1) {
        if (WriteEntry(*m_unsavedKeys.begin())) m_unsavedKeys.clear();
        return;
    }
    const int begun = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) {
        ReportWriteFailure(begun, "its changes", sqlite3_errmsg(m_db));
        return;
    }
    const std::set<std::string> keys = m_unsavedKeys;
    const bool deleteAll = m_unsavedDeleteAll;
    if (WriteUnsaved()) {
        const int committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (committed == SQLITE_OK) return;
        ReportWriteFailure(committed, "its changes", sqlite3_errmsg(m_db));
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_unsavedKeys = keys;
    m_unsavedDeleteAll = deleteAll;
}

// The statements of FlushUnsaved's transaction; clears what it wrote.
bool SqliteKeyValueStore::WriteUnsaved() {
    if (m_unsavedDeleteAll) {
        if (!Run(m_deleteAll, "all keys")) return false;
        m_unsavedDeleteAll = false;
    }
    while (!m_unsavedKeys.empty()) {
        auto first = m_unsavedKeys.begin();
        if (!WriteEntry(*first)) return false;
        m_unsavedKeys.erase(first);
    }
    return true;
}

bool SqliteKeyValueStore::WriteEntry(const std::string& key) {
    const MemoryKeyValueStore::Entry* entry = m_cache.Find(key);
    sqlite3_stmt* statement = entry ? m_upsert : m_delete;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (entry) {
        if (entry->intValue)
            sqlite3_bind_int64(statement, 2, *entry->intValue);
        else
            sqlite3_bind_null(statement, 2);
        if (entry->textValue)
            sqlite3_bind_text(statement, 3, entry->textValue->data(), static_cast<int>(entry->textValue->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, 3);
    }
    return Run(statement, fmt::format("'{}'", key));
}

bool SqliteKeyValueStore::Run(sqlite3_stmt* statement, const std::string& what) {
    int rc = sqlite3_step(statement);
    std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(m_db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        if (!m_reportedFailures.empty()) {
            m_reportedFailures.clear();
            Log::Write(LogLevel::Info, fmt::format("prefs store {} is saving again", m_path.string()));
        }
        return true;
    }
    ReportWriteFailure(rc, what, reason);
    return false;
}

void SqliteKeyValueStore::ReportWriteFailure(int code, const std::string& what, const std::string& reason) {
    if (!m_reportedFailures.insert(code & 0xff).second) return;
    Log::Write(LogLevel::Error, fmt::format("prefs store {} cannot save {} ({}); the value is kept in memory",
                                            m_path.string(), what, reason));
}

}  // namespace engine
