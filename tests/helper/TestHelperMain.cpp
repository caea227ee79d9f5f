// A child process for tests that need one to be killed mid-work.
// Usage:
//   homeward_test_helper store-set DB KEY VALUE      sets a text, prints "ready", waits to be killed
//   homeward_test_helper store-set-int DB KEY VALUE  the same with an integer
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"

namespace {

[[noreturn]] void announce_and_wait() {
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) pause();
}

int store_set(int argc, char** argv, bool asInt) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: homeward_test_helper %s DB KEY VALUE\n", argv[1]);
        return 2;
    }
    // The store is left open on purpose: the test kills the process with it open.
    auto* store = engine::SqliteKeyValueStore::Open(argv[2]).release();
    if (asInt)
        store->SetInt(argv[3], std::atoi(argv[4]));
    else
        store->SetString(argv[3], argv[4]);
    if (!store->IsPersistent() || !store->IsSaved()) {
        std::fprintf(stderr, "store-set: the value did not reach %s\n", argv[2]);
        return 1;
    }
    announce_and_wait();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: homeward_test_helper COMMAND ...\n");
        return 2;
    }
    if (std::strcmp(argv[1], "store-set") == 0) return store_set(argc, argv, false);
    if (std::strcmp(argv[1], "store-set-int") == 0) return store_set(argc, argv, true);
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
