#include "services/ServicesConfig.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/DataFile.h"
#include "engine/resources/JsonExcerpt.h"
#include "engine/resources/JsonParse.h"
#include "services/ServicesConfigSchema.h"
#include "services/ServicesDefaults.h"

namespace services {

namespace {

// 1-based line and column of a byte offset, for parse error messages.
std::pair<int, int> line_and_column(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

ServicesConfig::ServicesConfig()
    : m_builtIn(Json::parse(BuiltInServicesDefaults())), m_document(m_builtIn) {}

ServicesConfigLoadResult ServicesConfig::Load(const std::string& defaultsPath, const std::string& userPath) {
    ServicesConfigLoadResult result;
    for (const std::string& path : {defaultsPath, userPath}) {
        if (path.empty()) continue;
        std::string error;
        if (!result.config.MergeFile(path, result.issues, error) && result.ok) {
            result.ok = false;
            result.error = error;
        }
    }
    return result;
}

std::vector<ConfigIssue> ServicesConfig::Merge(const Json& document, std::string_view source) {
    return ServicesConfigSchema(m_builtIn).Merge(m_document, document, source);
}

bool ServicesConfig::MergeFile(const std::string& path, std::vector<ConfigIssue>& issues, std::string& error) {
    engine::WholeFile file = engine::ReadWholeFile(path, kMaxFileBytes);
    if (!file.ok()) {
        error = fmt::format("services config {}: cannot be read ({})", path, file.reason);
        return false;
    }
    const std::string& text = file.text;
    if (auto deep = engine::JsonNestingError(text, "services config " + path)) {
        error = std::move(*deep);
        return false;
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        auto [line, column] = line_and_column(text, e.byte);
        error = fmt::format("services config {}:{}:{}: not valid JSON ({})", path, line, column,
                            engine::ParserMessageExcerpt(e.what()));
        return false;
    } catch (const Json::exception& e) {  // e.g. a number too large to hold
        error = fmt::format("services config {}: not valid JSON ({})", path, engine::ParserMessageExcerpt(e.what()));
        return false;
    }
    if (!document.is_object()) {
        error = fmt::format("services config {}: the document must be a JSON object", path);
        return false;
    }
    auto found = Merge(document, path);
    issues.insert(issues.end(), found.begin(), found.end());
    return true;
}

const ServicesConfig::Json& ServicesConfig::At(std::string_view dottedPath) const {
    static const Json null_value;
    const Json* node = &m_document;
    while (!dottedPath.empty()) {
        auto dot = dottedPath.find('.');
        std::string key(dottedPath.substr(0, dot));
        if (!node->is_object() || !node->contains(key)) return null_value;
        node = &(*node)[key];
        dottedPath = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    }
    return *node;
}

std::string ServicesConfig::String(std::string_view dottedPath) const {
    const Json& v = At(dottedPath);
    return v.is_string() ? v.get<std::string>() : std::string();
}

double ServicesConfig::Number(std::string_view dottedPath) const {
    const Json& v = At(dottedPath);
    return v.is_number() ? v.get<double>() : 0.0;
}

int ServicesConfig::Int(std::string_view dottedPath) const {
    const Json& v = At(dottedPath);
    return v.is_number() ? v.get<int>() : 0;
}

bool ServicesConfig::Bool(std::string_view dottedPath) const {
    const Json& v = At(dottedPath);
    return v.is_boolean() && v.get<bool>();
}

}  // namespace services
