// Ad order strings ("a1,a2,f1,f2,u"), as remote tuning hands them to Ads.
// Every entry kept names an adapter and an id index of at least 0; there are
// never more entries than tokens.
#include <algorithm>

#include "fuzz/AdsHarness.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/AdBase.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    (void)fuzz::AdsHarness::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string order = fuzz::AsText(data, size);
    Ads& ads = fuzz::AdsHarness::Get().ads();
    ads.ParseCfg(order);
    const auto tokens = static_cast<std::size_t>(std::count(order.begin(), order.end(), ',')) + 1;
    fuzz::Require(ads.tmp().size() <= tokens, "at most one entry per token");
    for (const AdShow& show : ads.tmp()) {
        fuzz::Require(show.AdBase != nullptr, "an entry names an adapter");
        fuzz::Require(show.IdIdx >= 0, "id index >= 0");
    }
    return 0;
}
