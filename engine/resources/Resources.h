#pragma once
// Loading content from the assets folder by a path relative to it
// ("levels/3.json", "Table/level.0", "AudioClip/car_select"). A path may leave
// out its extension: the exact name is tried first, then the name with each of
// the given extensions in order. Loaded files are cached until ClearCache or a
// change of root; the Read* calls keep nothing.
//
// The assets folder is, in this order: the folder set by SetAssetsRoot (the
// --assets option), the HOMEWARD_ASSETS environment variable, "assets" next to
// the executable, "<exe>/../share/homeward/assets", then the source tree's
// assets/. A folder named by the first two must exist; the others are taken
// when they do.
//
// Paths are refused (logged, nothing loaded) when absolute or when their ".."
// segments would leave the assets folder. Main thread or not: the caches lock.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    using Extensions = std::span<const std::string_view>;
    // A content file larger than this is refused (the largest asset is well under it).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr std::string_view kTextExtensions[] = {".txt", ".json"};
    static constexpr std::string_view kJsonExtensions[] = {".json"};
    static constexpr std::string_view kAudioExtensions[] = {".wav", ".ogg"};
    static constexpr std::string_view kImageExtensions[] = {".png"};

    // The places the assets folder may be, in the order they are tried; unset
    // or empty entries are skipped.
    struct RootCandidates {
        std::filesystem::path explicitRoot;  // SetAssetsRoot / --assets
        std::filesystem::path environment;   // HOMEWARD_ASSETS
        std::filesystem::path executable;    // the running program's file
        std::filesystem::path sourceTree;    // the checkout's assets/ (developer builds)
    };
    struct RootChoice {
        std::filesystem::path path;
        std::string source;  // "--assets", "HOMEWARD_ASSETS", "executable", "source tree"
    };

    // Picks the assets folder from `candidates`; on failure `error` says why.
    static std::optional<RootChoice> FindAssetsRoot(const RootCandidates& candidates, std::string& error);
    // The candidates of this process: setting, environment, /proc/self/exe, source tree.
    static RootCandidates ProcessCandidates();

    // Fixes the assets folder (the --assets option); clears the caches.
    static void SetAssetsRoot(std::filesystem::path root);
    // Forgets the setting and the folder found, so the next load looks again.
    static void ResetAssetsRoot();
    // The assets folder in use, found on first call; logs an error when there is none.
    static std::optional<std::filesystem::path> AssetsRoot();

    // The file a relative path names, if it exists (refused paths are logged).
    static std::optional<std::filesystem::path> Resolve(std::string_view path, Extensions extensions = {});
    static bool Exists(std::string_view path, Extensions extensions = {});

    // Loaders log an error naming the path when the file is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view path, Extensions extensions = kTextExtensions);
    // Also logs syntax errors with file, line, column and reason.
    static std::optional<nlohmann::json> LoadJson(std::string_view path, Extensions extensions = kJsonExtensions);
    // The file's bytes, shared with the cache; null when missing.
    static std::shared_ptr<const std::string> LoadBytes(std::string_view path, Extensions extensions = {});
    // The same reads for a caller that keeps only what it makes of the file
    // (decoded pixels or sound, parsed content): the bytes are read now and
    // not kept in the cache.
    static std::optional<std::string> ReadText(std::string_view path, Extensions extensions = kTextExtensions);
    static std::shared_ptr<const std::string> ReadBytes(std::string_view path, Extensions extensions = {});

    static void ClearCache();
};

}  // namespace engine
