#pragma once
// The banner test group of this installation. Drawn once, on the first start,
// then read back from storage: it only labels the analytics data.

#include "game/foundation/BoolAttrValue.h"

class ABTest {
public:
    static constexpr const char* kShowBannerKey = "AB_ShowBanner";

    // Bound to "AB_ShowBanner"; not loaded until ShowBanner.Init().
    BoolAttrValue ShowBanner{kShowBannerKey, false};
};
