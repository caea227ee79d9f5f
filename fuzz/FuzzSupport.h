#pragma once
// Shared pieces of the fuzz targets: the input as text, a quiet log, and a
// check that aborts (so libFuzzer records the input) when a property fails.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view AsView(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::string AsText(const std::uint8_t* data, std::size_t size) { return std::string(AsView(data, size)); }

// The parsers report every fault in the log; at thousands of inputs a second
// that would drown the fuzzer's own output. The messages are still built.
inline void QuietLog() {
    engine::Log::ClearSinks();
    engine::Log::SetStderrFallback(false);
}

// A broken property is a finding like a crash.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
