#pragma once
// The window's size, place and full-screen state, remembered in the data
// folder ("window.json") at the end of a windowed run and restored at the
// next start:
//
//   {"width": 540, "height": 960, "x": 120, "y": 80, "fullscreen": false}
//
// Size and corner are window units of the windowed mode (full screen keeps
// them for when it ends). A missing or unreadable file, or a field of the
// wrong kind or out of range, is ignored with a warning naming the file and
// the field; the valid rest is used. A corner that lies on no display is
// dropped by the window itself (it opens centred).

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace homeward {

struct WindowPlacement {
    std::optional<glm::ivec2> size;
    std::optional<glm::ivec2> position;
    bool fullscreen = false;

    static constexpr int kMinSide = 160;
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxCoordinate = 100000;  // |x|, |y|
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;  // a real file is under 100 bytes

    static std::filesystem::path FileIn(const std::string& dataDir);
    // What the file holds; every fault logged as a warning.
    static WindowPlacement Load(const std::filesystem::path& file);
    // Writes the file whole (a temporary file renamed over it); false, logged, on failure.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace homeward
