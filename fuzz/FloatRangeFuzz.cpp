// "min-max" ranges from configuration and tuning values. A parsed range holds
// two finite, non-negative numbers.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "game/foundation/FloatRange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto range = FloatRange::Parse(fuzz::AsView(data, size));
    if (!range) return 0;
    fuzz::Require(std::isfinite(range->Min) && std::isfinite(range->Max), "finite bounds");
    fuzz::Require(range->Min >= 0.0f && range->Max >= 0.0f, "non-negative bounds");
    (void)range->Midlle();
    (void)range->Distance();
    return 0;
}
