#include "game/foundation/BoolAttrValue.h"

#include "engine/storage/PlayerPrefs.h"

bool BoolAttrStorage::Read(const std::string& key, const bool& fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0;
}

void BoolAttrStorage::Write(const std::string& key, const bool& value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
