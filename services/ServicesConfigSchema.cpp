#include "services/ServicesConfigSchema.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"
#include "engine/resources/JsonExcerpt.h"

namespace services {

using Json = ServicesConfigSchema::Json;

namespace {

// A rule returns what was expected when the value breaks it, nothing otherwise.
using Rule = std::function<std::optional<std::string>(const Json&)>;

struct KeyRule {
    std::string_view pattern;  // dotted path; "*" stands for exactly one key
    Rule rule;
};

bool matches_pattern(std::string_view pattern, std::string_view path) {
    while (true) {
        auto pDot = pattern.find('.');
        auto kDot = path.find('.');
        std::string_view pHead = pattern.substr(0, pDot);
        std::string_view kHead = path.substr(0, kDot);
        if (pHead != "*" && pHead != kHead) return false;
        if (pDot == std::string_view::npos || kDot == std::string_view::npos)
            return pDot == std::string_view::npos && kDot == std::string_view::npos;
        pattern.remove_prefix(pDot + 1);
        path.remove_prefix(kDot + 1);
    }
}

Rule one_of(std::vector<std::string> allowed) {
    return [allowed = std::move(allowed)](const Json& v) -> std::optional<std::string> {
        if (std::find(allowed.begin(), allowed.end(), v.get<std::string>()) != allowed.end()) return std::nullopt;
        std::string list;
        for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + ("\"" + a + "\"");
        return "one of " + list;
    };
}

// Every number in the value (a number or an array of numbers) within [low, high].
Rule in_range(double low, double high, std::string expectation) {
    return [=](const Json& v) -> std::optional<std::string> {
        auto ok = [&](const Json& n) { return n.get<double>() >= low && n.get<double>() <= high; };
        bool good = v.is_array() ? std::all_of(v.begin(), v.end(), ok) : ok(v);
        return good ? std::nullopt : std::optional<std::string>(expectation);
    };
}

Rule ordered_pair() {
    return [](const Json& v) -> std::optional<std::string> {
        if (v[0].get<double>() >= 0.0 && v[0].get<double>() <= v[1].get<double>()) return std::nullopt;
        return "[min, max] seconds with 0 <= min <= max";
    };
}

// A package identifier: dot-separated names of letters, digits and '_', each
// starting with a letter. It becomes part of a web address, so nothing else.
Rule package_identifier() {
    return [](const Json& v) -> std::optional<std::string> {
        const std::string& s = v.get_ref<const std::string&>();
        bool ok = !s.empty() && s.front() != '.' && s.back() != '.';
        bool segmentStart = true;
        for (char c : s) {
            bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            bool digit = c >= '0' && c <= '9';
            if (c == '.') {
                ok = ok && !segmentStart;
                segmentStart = true;
            } else {
                ok = ok && (segmentStart ? letter : (letter || digit || c == '_'));
                segmentStart = false;
            }
        }
        if (ok) return std::nullopt;
        return "a package identifier such as \"app.homeward.game\"";
    };
}

Rule web_address_base() {
    return [](const Json& v) -> std::optional<std::string> {
        const std::string& s = v.get_ref<const std::string&>();
        bool scheme = s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0;
        bool plain = std::none_of(s.begin(), s.end(), [](unsigned char c) {
            return c <= ' ' || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '?' || c == '#';
        });
        if (scheme && plain && s.size() > 8) return std::nullopt;
        return "an http:// or https:// address without spaces, query or fragment";
    };
}

const std::vector<KeyRule>& key_rules() {
    static const std::vector<KeyRule> rules = {
        {"device.platform", one_of({"android", "ios", "desktop"})},
        {"device.screen", in_range(1, 1e6, "two positive pixel sizes [width, height]")},
        {"device.safeArea", in_range(0, 1e6, "four non-negative pixel values [x, y, width, height]")},
        {"device.displayScale", in_range(1e-3, 1e3, "a positive number")},
        {"device.packageId", package_identifier()},
        {"bridge.storeUrlBase", web_address_base()},
        {"bridge.toastSeconds", in_range(0, 1e6, "a non-negative number of seconds")},
        {"analytics.readyAfterSeconds", in_range(0, 1e9, "a non-negative number of seconds")},
        {"remoteConfig.dependencyStatus", in_range(0, 7, "a status from 0 (available) to 7")},
        {"remoteConfig.dependencySeconds", in_range(0, 1e9, "a non-negative number of seconds")},
        {"remoteConfig.fetch.afterSeconds", in_range(0, 1e9, "a non-negative number of seconds")},
        {"remoteConfig.fetch.result", one_of({"success", "failure", "throttled", "pending", "cancelled"})},
        {"remoteConfig.fetch.failureReason", one_of({"error", "invalid"})},
        {"social.initSeconds", in_range(0, 1e9, "a non-negative number of seconds")},
        {"ads.*.fill", in_range(0, 1, "a fill rate from 0 to 1")},
        {"ads.units.*.fill", in_range(0, 1, "a fill rate from 0 to 1")},
        {"ads.*.loadSeconds", ordered_pair()},
        {"ads.units.*.loadSeconds", ordered_pair()},
        {"ads.*.outcome", one_of({"complete", "skip", "fail", "never", "stuck"})},
        {"ads.units.*.outcome", one_of({"complete", "skip", "fail", "never", "stuck"})},
        {"ads.*.showSeconds", in_range(0, 1e6, "a non-negative number of seconds")},
        {"ads.units.*.showSeconds", in_range(0, 1e6, "a non-negative number of seconds")},
        {"ads.*.clickChance", in_range(0, 1, "a chance from 0 to 1")},
        {"ads.units.*.clickChance", in_range(0, 1, "a chance from 0 to 1")},
        {"ads.*.bannerHeight", in_range(0, 1e4, "a non-negative height in points")},
        {"ads.units.*.bannerHeight", in_range(0, 1e4, "a non-negative height in points")},
    };
    return rules;
}

std::optional<std::string> check_rules(const std::string& rulePath, const Json& value) {
    for (const auto& r : key_rules()) {
        if (!matches_pattern(r.pattern, rulePath)) continue;
        if (auto broken = r.rule(value)) return broken;
    }
    return std::nullopt;
}

// What a value must look like to take the place of `schema`; nothing when it does.
std::optional<std::string> check_type(const Json& value, const Json& schema) {
    if (schema.is_boolean()) return value.is_boolean() ? std::nullopt : std::optional<std::string>("true or false");
    if (schema.is_number_integer() || schema.is_number_unsigned())
        return value.is_number_integer() ? std::nullopt : std::optional<std::string>("an integer");
    if (schema.is_number()) return value.is_number() ? std::nullopt : std::optional<std::string>("a number");
    if (schema.is_string()) return value.is_string() ? std::nullopt : std::optional<std::string>("a text");
    if (schema.is_array()) {
        bool ok = value.is_array() && value.size() == schema.size() &&
                  std::all_of(value.begin(), value.end(), [](const Json& n) { return n.is_number(); });
        return ok ? std::nullopt : std::optional<std::string>(fmt::format("an array of {} numbers", schema.size()));
    }
    if (schema.is_object()) return value.is_object() ? std::nullopt : std::optional<std::string>("an object");
    return std::nullopt;
}

enum class OpenMap { None, Texts, Units, Ids };

OpenMap open_map_kind(const std::string& rulePath) {
    if (rulePath == "analytics.remoteConfigs" || rulePath == "remoteConfig.values") return OpenMap::Texts;
    if (rulePath == "ads.units") return OpenMap::Units;
    if (rulePath == "ads.ids") return OpenMap::Ids;
    return OpenMap::None;
}

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

std::string shown(const Json& value) { return engine::JsonExcerpt(value); }

}  // namespace

struct ServicesConfigSchema::Context {
    explicit Context(std::string_view from)
        : source(from),
          unknownKeys(engine::LogLevel::Warning, fmt::format("services config {}: unknown keys", from)),
          wrongValues(engine::LogLevel::Error, fmt::format("services config {}: values of the wrong kind", from)) {}

    std::string_view source;
    std::vector<ConfigIssue> issues;  // all of them; the log shows the first few of each kind
    engine::RepeatedLog unknownKeys;
    engine::RepeatedLog wrongValues;

    void Unknown(const std::string& path) {
        std::string message = fmt::format("services config {}: unknown key '{}' ignored", source, path);
        unknownKeys.Write(message);
        issues.push_back({ConfigIssue::Severity::Warning, path, std::move(message)});
    }
    void Wrong(const std::string& path, const std::string& expected, const Json& got) {
        std::string message = fmt::format("services config {}: '{}' must be {}, got {}; the default is kept",
                                          source, path, expected, shown(got));
        wrongValues.Write(message);
        issues.push_back({ConfigIssue::Severity::Error, path, std::move(message)});
    }
};

std::vector<ConfigIssue> ServicesConfigSchema::Merge(Json& target, const Json& document,
                                                     std::string_view source) const {
    Context ctx(source);
    if (!document.is_object()) {
        ctx.Wrong("(document)", "an object", document);
        return std::move(ctx.issues);
    }
    MergeObject(ctx, target, document, m_builtIn, "", "");
    return std::move(ctx.issues);
}

void ServicesConfigSchema::MergeObject(Context& ctx, Json& target, const Json& source, const Json& schema,
                                       const std::string& path, const std::string& rulePath) const {
    for (const auto& [key, value] : source.items()) {
        if (!schema.contains(key)) {
            ctx.Unknown(join(path, key));
            continue;
        }
        if (target.contains(key)) {
            MergeValue(ctx, target[key], value, schema[key], join(path, key), join(rulePath, key));
            continue;
        }
        // Only unit overrides start without every key; add one only when valid.
        Json slot = schema[key].is_object() ? Json::object() : Json();
        MergeValue(ctx, slot, value, schema[key], join(path, key), join(rulePath, key));
        if (!slot.is_null() && !(slot.is_object() && slot.empty())) target[key] = std::move(slot);
    }
}

void ServicesConfigSchema::MergeValue(Context& ctx, Json& slot, const Json& value, const Json& schema,
                                      const std::string& path, const std::string& rulePath) const {
    if (auto expected = check_type(value, schema)) {
        ctx.Wrong(path, *expected, value);
        return;
    }
    if (open_map_kind(rulePath) != OpenMap::None) {
        MergeOpenMap(ctx, slot, value, path, rulePath);
    } else if (schema.is_object()) {
        MergeObject(ctx, slot, value, schema, path, rulePath);
    } else if (auto broken = check_rules(rulePath, value)) {
        ctx.Wrong(path, *broken, value);
    } else {
        slot = value;
    }
}

void ServicesConfigSchema::MergeOpenMap(Context& ctx, Json& slot, const Json& value, const std::string& path,
                                        const std::string& rulePath) const {
    OpenMap kind = open_map_kind(rulePath);
    if (kind == OpenMap::Ids) {
        MergeIdTable(ctx, slot, value, path, 0);
        return;
    }
    if (!slot.is_object()) slot = Json::object();
    for (const auto& [key, entry] : value.items()) {
        std::string entryPath = join(path, key);
        if (kind == OpenMap::Texts) {
            if (entry.is_string())
                slot[key] = entry;
            else
                ctx.Wrong(entryPath, "a text", entry);
            continue;
        }
        // A unit override may name any per-network setting except support.
        Json unitSchema = m_builtIn["ads"]["AdMob"];
        unitSchema.erase("supported");
        if (!slot.contains(key)) slot[key] = Json::object();
        MergeValue(ctx, slot[key], entry, unitSchema, entryPath, rulePath + ".*");
        if (slot[key].empty()) slot.erase(key);
    }
}

// Identifier tables: network -> platform -> name -> a text or an array of texts.
void ServicesConfigSchema::MergeIdTable(Context& ctx, Json& slot, const Json& value, const std::string& path,
                                        int depth) const {
    if (!slot.is_object()) slot = Json::object();
    for (const auto& [key, entry] : value.items()) {
        std::string entryPath = join(path, key);
        if (depth < 2) {
            if (entry.is_object())
                MergeIdTable(ctx, slot[key], entry, entryPath, depth + 1);
            else
                ctx.Wrong(entryPath, "an object", entry);
            continue;
        }
        bool texts = entry.is_array() &&
                     std::all_of(entry.begin(), entry.end(), [](const Json& e) { return e.is_string(); });
        if (entry.is_string() || texts)
            slot[key] = entry;
        else
            ctx.Wrong(entryPath, "a text or an array of texts", entry);
    }
}

}  // namespace services
