#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

namespace {
std::shared_ptr<KeyValueStore>& current_store() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<KeyValueStore> store) { current_store() = std::move(store); }

KeyValueStore& PlayerPrefs::Store() {
    auto& store = current_store();
    if (!store) store = std::make_shared<MemoryKeyValueStore>();
    return *store;
}

}  // namespace engine
