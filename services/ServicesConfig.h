#pragma once
// The one configuration document of the stand-in services.
//
// It starts as the built-in defaults (assets/services.json as built); files
// are merged over it key by key. Every service reads its own section from it
// when it is constructed. services/README.md documents every key.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ConfigIssue.h"

namespace services {

struct ServicesConfigLoadResult;

class ServicesConfig {
public:
    using Json = nlohmann::ordered_json;
    // A configuration file larger than this is refused (the shipped one is a few KB).
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The built-in defaults.
    ServicesConfig();

    // Loads the defaults file (assets/services.json; empty path: built-in
    // only) and then the user's file (empty path: none) over it. Per-key
    // problems are logged and listed; a missing or unparsable file makes the
    // result not ok, with a message the application reports before exiting
    // with status 2. The configuration in the result is always usable.
    static ServicesConfigLoadResult Load(const std::string& defaultsPath, const std::string& userPath);

    // Merges a document over the current values; problems are logged and returned.
    std::vector<ConfigIssue> Merge(const Json& document, std::string_view source);
    // Reads a file and merges it. Returns false with `error` set when the file
    // cannot be read, is not JSON or is not a JSON object; nothing is merged then.
    bool MergeFile(const std::string& path, std::vector<ConfigIssue>& issues, std::string& error);

    const Json& Document() const { return m_document; }
    // The value at a dotted path ("ads.AdMob.fill"); a null value when absent.
    const Json& At(std::string_view dottedPath) const;
    std::string String(std::string_view dottedPath) const;
    double Number(std::string_view dottedPath) const;
    int Int(std::string_view dottedPath) const;
    bool Bool(std::string_view dottedPath) const;

private:
    Json m_builtIn;
    Json m_document;
};

struct ServicesConfigLoadResult {
    ServicesConfig config;
    bool ok = true;                   // false: a file was missing or unparsable
    std::string error;                // what went wrong then, naming the file
    std::vector<ConfigIssue> issues;  // per-key warnings and errors; the run goes on
};

}  // namespace services
