#pragma once
// A 32-bit integer bound to one integer entry of the player's storage.

#include <string>

#include "game/foundation/ScalarAttrValue.h"

struct IntAttrStorage {
    static int Read(const std::string& key, const int& fallback);
    static void Write(const std::string& key, const int& value);
};

class IntAttrValue : public ScalarAttrValue<int, IntAttrStorage> {
public:
    using ScalarAttrValue::ScalarAttrValue;

    // Adds `delta` through SetValue, stopping at the ends of the int range.
    void Add(int delta);
};
