#include "game/foundation/IntAttrValue.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/foundation/SaturatingInt.h"

int IntAttrStorage::Read(const std::string& key, const int& fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback);
}

void IntAttrStorage::Write(const std::string& key, const int& value) { engine::PlayerPrefs::SetInt(key, value); }

void IntAttrValue::Add(int delta) { SetValue(SaturatingAdd(Value(), delta)); }
