#pragma once
// Checks a configuration document against the built-in defaults and merges the
// valid parts over the current configuration.
//
// The built-in document is the type model: every key it has is known, and a
// value must have the same JSON type as the built-in one (a fixed-size array
// of numbers for arrays). On top of that a few keys carry rules (allowed texts,
// ranges), and a few objects are open maps whose keys are free (remote values,
// per-unit overrides, identifier tables). Objects merge key by key; any other
// value replaces the current one. An unknown key is a warning; a value of the
// wrong type or outside its rule is an error and leaves the current value.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ConfigIssue.h"

namespace services {

class ServicesConfigSchema {
public:
    using Json = nlohmann::ordered_json;

    explicit ServicesConfigSchema(const Json& builtIn) : m_builtIn(builtIn) {}

    // Merges `document` (a JSON object) over `target`; `source` names the
    // document in the messages (usually its file path).
    std::vector<ConfigIssue> Merge(Json& target, const Json& document, std::string_view source) const;

private:
    struct Context;
    void MergeObject(Context& ctx, Json& target, const Json& source, const Json& schema,
                     const std::string& path, const std::string& rulePath) const;
    void MergeValue(Context& ctx, Json& slot, const Json& value, const Json& schema,
                    const std::string& path, const std::string& rulePath) const;
    void MergeOpenMap(Context& ctx, Json& slot, const Json& value, const std::string& path,
                      const std::string& rulePath) const;
    void MergeIdTable(Context& ctx, Json& slot, const Json& value, const std::string& path, int depth) const;

    const Json& m_builtIn;
};

}  // namespace services
