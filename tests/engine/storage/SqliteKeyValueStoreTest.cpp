#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/engine/storage/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::SqliteKeyValueStore;
namespace fs = std::filesystem;

// The database as an outside tool (the sqlite3 shell) sees it.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.string().c_str(), &m_db); }
    ~RawDatabase() { sqlite3_close(m_db); }
    int Exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        std::string result = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    fs::path DbPath() const { return m_folder / "prefs.sqlite3"; }
    test::TempFolder m_folder;
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopeningAndKeepTheirKind) {
    {
        auto store = SqliteKeyValueStore::Open(DbPath());
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("Coins", 120);
        store->SetString("Name", "player");
        store->SetInt("Kind", 1);
        store->SetString("Kind", "now a text");  // a new kind replaces the old one
    }
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(store->GetInt("Coins", -1), 120);
    EXPECT_EQ(store->GetString("Coins", "fallback"), "fallback");
    EXPECT_EQ(store->GetString("Name"), "player");
    EXPECT_EQ(store->GetInt("Name", 7), 7);
    EXPECT_EQ(store->GetString("Kind"), "now a text");
    EXPECT_EQ(store->GetInt("Kind", -2), -2);
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetInt("Missing", 5), 5);
}

TEST_F(SqliteKeyValueStoreTest, FileHoldsThePrefsTableInWalMode) {
    {
        auto store = SqliteKeyValueStore::Open(DbPath());
        store->SetInt("LevelNum", 3);
        store->SetString("UnlockedSkin", "0|3|12");
    }
    RawDatabase raw(DbPath());
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT int_value FROM prefs WHERE key = 'LevelNum'"), "3");
    EXPECT_EQ(raw.Text("SELECT text_value FROM prefs WHERE key = 'LevelNum'"), "<none>");
    EXPECT_EQ(raw.Text("SELECT text_value FROM prefs WHERE key = 'UnlockedSkin'"), "0|3|12");
    EXPECT_EQ(raw.Text("SELECT int_value FROM prefs WHERE key = 'UnlockedSkin'"), "<none>");
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesAreDataNotSql) {
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = std::string("quote ' \" nul \0 end", 19) + " \xC3\xA9";
    {
        auto store = SqliteKeyValueStore::Open(DbPath());
        store->SetString(key, value);
        store->SetInt("", -2147483647 - 1);
    }
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("", 0), -2147483647 - 1);
}

TEST_F(SqliteKeyValueStoreTest, DeletesReachTheFile) {
    {
        auto store = SqliteKeyValueStore::Open(DbPath());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->DeleteKey("a");
    }
    {
        auto store = SqliteKeyValueStore::Open(DbPath());
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
        store->SetInt("c", 3);
    }
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(SqliteKeyValueStoreTest, ValueSurvivesTheWriterBeingKilled) {
    struct Case {
        const char* command;
        const char* value;
    };
    for (Case c : {Case{"store-set", "hello"}, Case{"store-set-int", "42"}}) {
        SCOPED_TRACE(c.command);
        test::ChildProcess child({HOMEWARD_TEST_HELPERS, c.command, DbPath().string(), "Key", c.value});
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.ReadLine(), "ready");
        int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        auto store = SqliteKeyValueStore::Open(DbPath());
        if (std::string(c.command) == "store-set")
            EXPECT_EQ(store->GetString("Key"), "hello");
        else
            EXPECT_EQ(store->GetInt("Key"), 42);
    }
}

// What a damaged file looks like; every one must be kept aside and replaced.
struct Damage {
    const char* name;
    std::string (*damage)(const std::string& original);
};

const Damage kDamages[] = {
    {"text file", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"truncated header", [](const std::string& db) { return db.substr(0, 60); }},
    {"truncated pages", [](const std::string& db) { return db.substr(0, db.size() / 2 + 100); }},
    {"garbage pages", [](const std::string& db) {
         std::string broken = db;
         for (std::size_t i = 100; i < broken.size(); ++i) broken[i] = static_cast<char>(i * 37);
         return broken;
     }},
};

TEST_F(SqliteKeyValueStoreTest, DamagedDatabaseIsKeptAsideAndAFreshOneStarted) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        test::TempFolder folder;
        fs::path path = folder / "prefs.sqlite3";
        {
            auto store = SqliteKeyValueStore::Open(path);
            for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        {
            RawDatabase raw(path);
            raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        const std::string broken = damage.damage(read_file(path));
        write_file(path, broken);

        ScopedLogCapture log;
        auto store = SqliteKeyValueStore::Open(path);
        fs::path aside = folder / "prefs.sqlite3.corrupt-1";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(read_file(aside), broken);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key1"));
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        const std::string& message = log->Entries().back().message;
        EXPECT_NE(message.find(path.string() + " cannot be read ("), std::string::npos) << message;
        EXPECT_NE(message.find("kept it as " + aside.string()), std::string::npos) << message;

        store->SetInt("fresh", 1);
        store.reset();
        EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetInt("fresh"), 1);
    }
}

TEST_F(SqliteKeyValueStoreTest, UnusableTableLayoutIsKeptAside) {
    {
        RawDatabase raw(DbPath());
        raw.Exec("CREATE TABLE prefs(name TEXT, value BLOB)");
        raw.Exec("INSERT INTO prefs VALUES('a', 'b')");
    }
    ScopedLogCapture log;
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(fs::exists(m_folder / "prefs.sqlite3.corrupt-1"));
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_NE(log->Entries()[0].message.find("no such column"), std::string::npos) << log->Entries()[0].message;
}

// A writer killed between creating the file and creating its table leaves a
// database (or an empty file) with no values in it: a reader finds an empty
// store, a writer adds the table, and nothing is set aside.
TEST_F(SqliteKeyValueStoreTest, AFileStoppedBeforeItsTableWasMadeIsAnEmptyStore) {
    const std::function<void(const fs::path&)> leftovers[] = {
        [](const fs::path& path) { RawDatabase(path).Exec("PRAGMA journal_mode=WAL"); },
        [](const fs::path& path) { write_file(path, ""); },
    };
    for (const auto& leave : leftovers) {
        fs::remove(DbPath());
        leave(DbPath());
        ScopedLogCapture log;
        SqliteKeyValueStore::Options readOnly;
        readOnly.readOnly = true;
        auto reader = SqliteKeyValueStore::Open(DbPath(), readOnly);
        EXPECT_TRUE(reader->IsPersistent());
        EXPECT_FALSE(reader->HasKey("LevelNum"));
        reader.reset();

        auto writer = SqliteKeyValueStore::Open(DbPath());
        writer->SetInt("LevelNum", 2);
        writer.reset();
        EXPECT_EQ(SqliteKeyValueStore::Open(DbPath(), readOnly)->GetInt("LevelNum"), 2);
        EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0);
        EXPECT_FALSE(fs::exists(m_folder / "prefs.sqlite3.corrupt-1"));
    }
}

TEST_F(SqliteKeyValueStoreTest, EarlierCopiesKeptAsideAreNeverOverwritten) {
    write_file(m_folder / "prefs.sqlite3.corrupt-1", "first");
    write_file(DbPath(), "second, not a database either, long enough to be looked at by sqlite........");
    ScopedLogCapture log;
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(read_file(m_folder / "prefs.sqlite3.corrupt-1"), "first");
    EXPECT_EQ(read_file(m_folder / "prefs.sqlite3.corrupt-2").substr(0, 6), "second");
}

TEST_F(SqliteKeyValueStoreTest, MissingFolderRunsInMemory) {
    ScopedLogCapture log;
    fs::path path = m_folder / "no-such-folder" / "prefs.sqlite3";
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message,
              "prefs store " + path.string() + " cannot be opened (unable to open database file); values are kept "
              "in memory only");
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

TEST_F(SqliteKeyValueStoreTest, FailedWritesAreLoggedOnceAndValuesKeptInMemory) {
    SqliteKeyValueStore::Open(DbPath());
    SqliteKeyValueStore::Options options;
    options.readOnly = true;
    ScopedLogCapture log;
    auto store = SqliteKeyValueStore::Open(DbPath(), options);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Coins", 10);
    store->SetString("Name", "x");
    store->SetInt("Coins", 11);
    EXPECT_EQ(store->GetInt("Coins"), 11);
    EXPECT_EQ(store->GetString("Name"), "x");
    EXPECT_FALSE(store->IsSaved());
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message, "prefs store " + DbPath().string() +
                                             " cannot save 'Coins' (attempt to write a readonly database); the value "
                                             "is kept in memory");
}

TEST_F(SqliteKeyValueStoreTest, ValuesThatFailedToSaveAreWrittenOnceTheFileIsFree) {
    SqliteKeyValueStore::Options options;
    options.busyTimeoutMs = 10;
    auto store = SqliteKeyValueStore::Open(DbPath(), options);
    ScopedLogCapture log;
    {
        RawDatabase other(DbPath());  // another process holding the write lock
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        store->SetInt("Coins", 10);
        store->DeleteKey("Gone");
        store->SetString("Name", "x");
        EXPECT_FALSE(store->IsSaved());
        EXPECT_EQ(log->Count(LogLevel::Error), 1);
        other.Exec("ROLLBACK");
    }
    store->SetInt("Level", 2);
    EXPECT_TRUE(store->IsSaved());
    EXPECT_TRUE(log->ContainsLevel(LogLevel::Info, "prefs store " + DbPath().string() + " is saving again"));
    store.reset();
    auto reopened = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(reopened->GetInt("Coins"), 10);
    EXPECT_EQ(reopened->GetString("Name"), "x");
    EXPECT_EQ(reopened->GetInt("Level"), 2);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyFolderKeepsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    SqliteKeyValueStore::Open(DbPath())->SetInt("Coins", 1);
    fs::permissions(DbPath(), fs::perms::owner_read, fs::perm_options::replace);
    fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    ScopedLogCapture log;
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(store->GetInt("Coins"), 1);
    store->SetInt("Coins", 2);
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message.rfind("prefs store " + DbPath().string() + " cannot be written (", 0), 0u);
    EXPECT_EQ(read_file(DbPath()).substr(0, 15), "SQLite format 3");
}

TEST_F(SqliteKeyValueStoreTest, RowsEditedByHandLoadWhatIsUsable) {
    SqliteKeyValueStore::Open(DbPath());
    {
        RawDatabase raw(DbPath());
        raw.Exec("INSERT INTO prefs VALUES('both', 4, 'four')");
        raw.Exec("INSERT INTO prefs VALUES('huge', 1099511627776, NULL)");
        raw.Exec("INSERT INTO prefs VALUES('textInInt', 'abc', NULL)");
    }
    ScopedLogCapture log;
    auto store = SqliteKeyValueStore::Open(DbPath());
    EXPECT_EQ(store->GetInt("both"), 4);
    EXPECT_EQ(store->GetString("both"), "four");
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    EXPECT_EQ(store->GetInt("textInInt", -1), -1);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log->Contains("prefs store " + DbPath().string() +
                              ": key 'huge': int_value 1099511627776 is out of range; ignored"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace

TEST_F(SqliteKeyValueStoreTest, ATransactionReachesTheFileWholeAtItsLastCommit) {
    auto store = SqliteKeyValueStore::Open(DbPath());
    store->SetInt("Coins", 300);
    RawDatabase outside(DbPath());  // what a restart after a kill would find
    store->BeginTransaction();
    store->SetInt("Coins", 0);
    store->BeginTransaction();
    store->SetString("UnlockedSkin", "3");
    store->CommitTransaction();
    EXPECT_EQ(store->GetInt("Coins"), 0) << "reads see the changes at once";
    EXPECT_EQ(outside.Text("SELECT int_value FROM prefs WHERE key = 'Coins'"), "300");
    EXPECT_EQ(outside.Text("SELECT text_value FROM prefs WHERE key = 'UnlockedSkin'"), "<none>");
    store->CommitTransaction();
    EXPECT_TRUE(store->IsSaved());
    EXPECT_EQ(outside.Text("SELECT int_value FROM prefs WHERE key = 'Coins'"), "0");
    EXPECT_EQ(outside.Text("SELECT text_value FROM prefs WHERE key = 'UnlockedSkin'"), "3");
}

TEST_F(SqliteKeyValueStoreTest, ATransactionThatCannotBeWrittenLeavesTheFileAsItWas) {
    SqliteKeyValueStore::Options options;
    options.busyTimeoutMs = 10;
    auto store = SqliteKeyValueStore::Open(DbPath(), options);
    store->SetInt("Coins", 300);
    ScopedLogCapture log;
    {
        RawDatabase other(DbPath());
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        store->BeginTransaction();
        store->SetInt("Coins", 0);
        store->SetString("UnlockedSkin", "3");
        store->CommitTransaction();
        EXPECT_FALSE(store->IsSaved());
        EXPECT_EQ(log->Count(LogLevel::Error), 1);
        other.Exec("ROLLBACK");
    }
    RawDatabase outside(DbPath());
    EXPECT_EQ(outside.Text("SELECT int_value FROM prefs WHERE key = 'Coins'"), "300");
    EXPECT_EQ(outside.Text("SELECT text_value FROM prefs WHERE key = 'UnlockedSkin'"), "<none>");
    store->SetInt("Level", 2);
    EXPECT_TRUE(store->IsSaved());
    EXPECT_EQ(outside.Text("SELECT int_value FROM prefs WHERE key = 'Coins'"), "0");
    EXPECT_EQ(outside.Text("SELECT text_value FROM prefs WHERE key = 'UnlockedSkin'"), "3");
}
