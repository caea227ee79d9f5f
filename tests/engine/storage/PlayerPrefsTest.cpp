#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/storage/MemoryKeyValueStore.h"

namespace {

using engine::PlayerPrefs;

TEST(PlayerPrefsTest, UsesTheStoreSetAndAnInMemoryOneOtherwise) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("Coins", 4);  // an in-memory store appears on first use
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4);

    auto store = std::make_shared<engine::MemoryKeyValueStore>();
    PlayerPrefs::SetStore(store);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::SetString("Name", "p");
    EXPECT_EQ(store->GetString("Name"), "p");
    EXPECT_EQ(PlayerPrefs::GetInt("Name", 9), 9);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("Name"));
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
