#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonParse.h"

#ifndef HOMEWARD_SOURCE_ASSETS
#define HOMEWARD_SOURCE_ASSETS ""
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::mutex mutex;
    fs::path explicitRoot;
    std::optional<fs::path> root;  // found and cached on first use
    bool rootSearched = false;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> bytes;
    std::unordered_map<std::string, nlohmann::json> json;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool is_plain_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The path below the assets folder, or nothing (with `error` set) when it is
// empty, absolute, or climbs out with "..".
std::optional<fs::path> safe_relative(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "an empty path";
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        error = "a NUL character";
        return std::nullopt;
    }
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_path()) {
        error = "an absolute path";
        return std::nullopt;
    }
    fs::path normal = relative.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        error = "it leaves the assets folder";
        return std::nullopt;
    }
    return normal;
}

std::string describe(Resources::Extensions extensions) {
    if (extensions.empty()) return "";
    std::string list;
    for (std::string_view extension : extensions) list += (list.empty() ? "" : ", ") + std::string(extension);
    return fmt::format(" (also tried {})", list);
}

std::shared_ptr<const std::string> read_file(const fs::path& file, std::string& reason) {
    WholeFile read = ReadWholeFile(file.string(), Resources::kMaxFileBytes);
    if (!read.ok()) {
        reason = read.reason;
        return nullptr;
    }
    return std::make_shared<const std::string>(std::move(read.text));
}

std::shared_ptr<const std::string> load_cached(const fs::path& file, std::string& reason) {
    ResourceState& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.bytes.find(file.string());
        if (it != s.bytes.end()) return it->second;
    }
    auto content = read_file(file, reason);
    if (!content) return nullptr;
    std::lock_guard lock(s.mutex);
    s.bytes.emplace(file.string(), content);
    return content;
}

enum class Lookup { Found, Missing, Refused, NoRoot };

// Finds the file a relative path names; a refused path is logged here.
Lookup find_file(std::string_view path, Resources::Extensions extensions, fs::path& file) {
    std::string error;
    auto relative = safe_relative(path, error);
    if (!relative) {
        Log::Write(LogLevel::Error, fmt::format("Resources: refused path '{}': {}", path, error));
        return Lookup::Refused;
    }
    auto root = Resources::AssetsRoot();
    if (!root) return Lookup::NoRoot;
    fs::path exact = *root / *relative;
    if (is_plain_file(exact)) {
        file = exact;
        return Lookup::Found;
    }
    for (std::string_view extension : extensions) {
        fs::path candidate = exact;
        candidate += std::string(extension);
        if (!is_plain_file(candidate)) continue;
        file = candidate;
        return Lookup::Found;
    }
    return Lookup::Missing;
}

enum class Keep { InCache, NotKept };

// Finds and reads, logging what went wrong; `file` receives the file found.
std::shared_ptr<const std::string> load(std::string_view path, Resources::Extensions extensions, fs::path& file,
                                        Keep keep = Keep::InCache) {
    Lookup lookup = find_file(path, extensions, file);
    if (lookup == Lookup::Missing) {
        Log::Write(LogLevel::Error, fmt::format("Resources: missing '{}' in {}{}", path,
                                                Resources::AssetsRoot()->string(), describe(extensions)));
    }
    if (lookup != Lookup::Found) return nullptr;
    std::string reason;
    auto content = keep == Keep::InCache ? load_cached(file, reason) : read_file(file, reason);
    if (!content) Log::Write(LogLevel::Error, fmt::format("Resources: cannot read {}: {}", file.string(), reason));
    return content;
}

}  // namespace

std::optional<Resources::RootChoice> Resources::FindAssetsRoot(const RootCandidates& candidates, std::string& error) {
    if (!candidates.explicitRoot.empty()) {
        if (is_folder(candidates.explicitRoot)) return RootChoice{candidates.explicitRoot, "--assets"};
        error = fmt::format("the assets folder {} (from --assets) does not exist", candidates.explicitRoot.string());
        return std::nullopt;
    }
    if (!candidates.environment.empty()) {
        if (is_folder(candidates.environment)) return RootChoice{candidates.environment, "HOMEWARD_ASSETS"};
        error = fmt::format("the assets folder {} (from HOMEWARD_ASSETS) does not exist",
                            candidates.environment.string());
        return std::nullopt;
    }
    std::vector<fs::path> tried;
    if (!candidates.executable.empty()) {
        fs::path dir = candidates.executable.parent_path();
        for (fs::path candidate : {dir / "assets", (dir / ".." / "share" / "homeward" / "assets").lexically_normal()}) {
            if (is_folder(candidate)) return RootChoice{candidate, "executable"};
            tried.push_back(candidate);
        }
    }
    if (!candidates.sourceTree.empty()) {
        if (is_folder(candidates.sourceTree)) return RootChoice{candidates.sourceTree, "source tree"};
        tried.push_back(candidates.sourceTree);
    }
    std::string list;
    for (const fs::path& path : tried) list += (list.empty() ? "" : ", ") + path.string();
    error = fmt::format("no assets folder found (tried {}); use --assets DIR or HOMEWARD_ASSETS",
                        list.empty() ? "nothing" : list);
    return std::nullopt;
}

Resources::RootCandidates Resources::ProcessCandidates() {
    RootCandidates candidates;
    {
        std::lock_guard lock(state().mutex);
        candidates.explicitRoot = state().explicitRoot;
    }
    if (const char* env = std::getenv("HOMEWARD_ASSETS")) candidates.environment = env;
    std::error_code ec;
    candidates.executable = fs::read_symlink("/proc/self/exe", ec);
    candidates.sourceTree = HOMEWARD_SOURCE_ASSETS;
    return candidates;
}

void Resources::SetAssetsRoot(fs::path root) {
    ResetAssetsRoot();
    std::lock_guard lock(state().mutex);
    state().explicitRoot = std::move(root);
}

void Resources::ResetAssetsRoot() {
    ResourceState& s = state();
    std::lock_guard lock(s.mutex);
    s.explicitRoot.clear();
    s.root.reset();
    s.rootSearched = false;
    s.bytes.clear();
    s.json.clear();
}

std::optional<fs::path> Resources::AssetsRoot() {
    ResourceState& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.rootSearched) return s.root;
    }
    std::string error;
    auto choice = FindAssetsRoot(ProcessCandidates(), error);
    if (!choice) Log::Write(LogLevel::Error, "Resources: " + error);
    std::lock_guard lock(s.mutex);
    s.rootSearched = true;
    s.root = choice ? std::optional<fs::path>(choice->path) : std::nullopt;
    return s.root;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, Extensions extensions) {
    fs::path file;
    if (find_file(path, extensions, file) != Lookup::Found) return std::nullopt;
    return file;
}

bool Resources::Exists(std::string_view path, Extensions extensions) { return Resolve(path, extensions).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path, Extensions extensions) {
    fs::path file;
    auto content = load(path, extensions, file);
    if (!content) return std::nullopt;
    return *content;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, Extensions extensions) {
    fs::path file;
    auto content = load(path, extensions, file);
    if (!content) return std::nullopt;
    ResourceState& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.json.find(file.string());
        if (it != s.json.end()) return it->second;
    }
    auto root = AssetsRoot();
    std::string name = root ? file.lexically_relative(*root).string() : file.string();
    auto value = ParseJson(*content, name);
    if (!value) return std::nullopt;
    std::lock_guard lock(s.mutex);
    s.json.emplace(file.string(), *value);
    return value;
}

std::shared_ptr<const std::string> Resources::LoadBytes(std::string_view path, Extensions extensions) {
    fs::path file;
    return load(path, extensions, file);
}

std::optional<std::string> Resources::ReadText(std::string_view path, Extensions extensions) {
    fs::path file;
    auto content = load(path, extensions, file, Keep::NotKept);
    if (!content) return std::nullopt;
    return *content;
}

std::shared_ptr<const std::string> Resources::ReadBytes(std::string_view path, Extensions extensions) {
    fs::path file;
    return load(path, extensions, file, Keep::NotKept);
}

void Resources::ClearCache() {
    ResourceState& s = state();
    std::lock_guard lock(s.mutex);
    s.bytes.clear();
    s.json.clear();
}

}  // namespace engine
