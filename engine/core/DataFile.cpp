#include "engine/core/DataFile.h"

#include <unistd.h>

#include <atomic>

#include <fmt/format.h>

namespace engine {

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.tmp-{}-{}", path, static_cast<long>(getpid()), counter.fetch_add(1));
}

}  // namespace engine
