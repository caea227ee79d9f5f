// Costs of the key-value store as the game uses it: reads are frequent and
// must cost about what an in-memory map costs; each assignment is one
// committed SQLite write. Compare the Sqlite figures with the Memory baseline
// of the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "homeward-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

template <class Store>
void FillProfile(Store& store) {
    for (int i = 0; i < 30; ++i) store.SetInt("Key" + std::to_string(i), i);
}

void BM_MemoryGetInt(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    FillProfile(store);
    const std::string key = "Key17";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_MemoryGetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    fs::path folder = BenchFolder();
    {
        auto store = engine::SqliteKeyValueStore::Open(folder / "prefs.sqlite3");
        FillProfile(*store);
        const std::string key = "Key17";
        for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteSetInt(benchmark::State& state) {
    fs::path folder = BenchFolder();
    {
        auto store = engine::SqliteKeyValueStore::Open(folder / "prefs.sqlite3");
        FillProfile(*store);
        int value = 0;
        for (auto _ : state) store->SetInt("Coins", ++value);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SqliteSetInt);

// A profile load at start-up: every key read and written back once.
void BM_SqliteProfileInit(benchmark::State& state) {
    fs::path folder = BenchFolder();
    {
        auto store = engine::SqliteKeyValueStore::Open(folder / "prefs.sqlite3");
        FillProfile(*store);
        for (auto _ : state) {
            for (int i = 0; i < 30; ++i) {
                std::string key = "Key" + std::to_string(i);
                store->SetInt(key, store->GetInt(key));
            }
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SqliteProfileInit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrFallback(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
