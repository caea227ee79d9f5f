#include "game/foundation/IntAttrValue.h"

#include "engine/storage/PlayerPrefs.h"

int IntAttrStorage::Read(const std::string& key, const int& fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback);
}

void IntAttrStorage::Write(const std::string& key, const int& value) { engine::PlayerPrefs::SetInt(key, value); }
