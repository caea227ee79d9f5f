#include "engine/storage/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace {

using engine::MemoryKeyValueStore;

TEST(MemoryKeyValueStoreTest, EachGetterSeesOnlyItsOwnKind) {
    MemoryKeyValueStore store;
    store.SetInt("Coins", 3);
    store.SetString("Name", "p");
    EXPECT_EQ(store.GetInt("Coins", -1), 3);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    store.SetString("Coins", "text");  // replaces the integer
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    EXPECT_EQ(store.GetString("Coins"), "text");
}

TEST(MemoryKeyValueStoreTest, DeletesAndEmptyEntries) {
    MemoryKeyValueStore store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.Put("b", {});
    EXPECT_FALSE(store.HasKey("b"));
    store.Put("both", {7, "seven"});
    EXPECT_EQ(store.GetInt("both"), 7);
    EXPECT_EQ(store.GetString("both"), "seven");
    store.DeleteAll();
    EXPECT_EQ(store.Size(), 0u);
}

}  // namespace
