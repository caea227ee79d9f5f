#pragma once
// Scope of one store transaction over the process-wide store: every change
// made while it lives is written together when it ends, so a kill leaves
// all of them or none.
//
//   { engine::StoreTransaction t; coins.SetValue(...); unlocked.Add(...); }

#include "engine/storage/PlayerPrefs.h"

namespace engine {

class StoreTransaction {
public:
    StoreTransaction() : m_store(PlayerPrefs::Store()) { m_store.BeginTransaction(); }
    ~StoreTransaction() { m_store.CommitTransaction(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    KeyValueStore& m_store;
};

}  // namespace engine
