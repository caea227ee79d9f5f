#include "game/foundation/StringAttrValue.h"

#include "engine/storage/PlayerPrefs.h"

std::string StringAttrStorage::Read(const std::string& key, const std::string& fallback) {
    return engine::PlayerPrefs::GetString(key, fallback);
}

void StringAttrStorage::Write(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}
