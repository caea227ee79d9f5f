#pragma once
// A flag bound to one integer entry: written as 1 or 0; any non-zero stored
// value reads as true (and is rewritten as 1 by Init).

#include <string>

#include "game/foundation/ScalarAttrValue.h"

struct BoolAttrStorage {
    static bool Read(const std::string& key, const bool& fallback);
    static void Write(const std::string& key, const bool& value);
};

class BoolAttrValue : public ScalarAttrValue<bool, BoolAttrStorage> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};
