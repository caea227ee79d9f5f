#pragma once
// A text bound to one text entry of the player's storage.

#include <string>

#include "game/foundation/ScalarAttrValue.h"

struct StringAttrStorage {
    static std::string Read(const std::string& key, const std::string& fallback);
    static void Write(const std::string& key, const std::string& value);
};

class StringAttrValue : public ScalarAttrValue<std::string, StringAttrStorage> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};
