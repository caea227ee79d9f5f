#include "engine/resources/JsonReader.h"

#include <cctype>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/resources/JsonExcerpt.h"

namespace engine {

namespace {

const nlohmann::json& empty_object() {
    static const nlohmann::json object = nlohmann::json::object();
    return object;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string got(const nlohmann::json& value) { return std::string("got ") + value.type_name(); }

}  // namespace

JsonReader::JsonReader(const nlohmann::json& value, std::string file, ContentErrors& errors, std::string path)
    : m_value(&value), m_file(std::move(file)), m_errors(&errors), m_path(std::move(path)) {
    if (value.is_object()) return;
    m_value = &empty_object();
    m_errors->Add(m_file, m_path, "expected object, " + got(value));
}

JsonReader& JsonReader::IgnoreCase(bool on) {
    m_ignoreCase = on;
    return *this;
}

bool JsonReader::Has(std::string_view field) const { return Find(field) != nullptr; }

const nlohmann::json* JsonReader::Find(std::string_view field) const {
    auto exact = m_value->find(field);
    if (exact != m_value->end()) return &*exact;
    if (!m_ignoreCase) return nullptr;
    for (auto it = m_value->begin(); it != m_value->end(); ++it) {
        if (equal_ignoring_case(it.key(), field)) return &it.value();
    }
    return nullptr;
}

std::string JsonReader::FieldPath(std::string_view field) const {
    return m_path.empty() ? std::string(field) : fmt::format("{}.{}", m_path, field);
}

void JsonReader::Error(std::string_view field, std::string_view reason) {
    m_errors->Add(m_file, FieldPath(field), reason);
}

const nlohmann::json* JsonReader::Member(std::string_view field, bool required) {
    const nlohmann::json* member = Find(field);
    if (!member && required) Error(field, "missing");
    return member;
}

std::optional<int> JsonReader::AsInt(const nlohmann::json& value, const std::string& where) {
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
            m_errors->Add(m_file, where, fmt::format("integer {} is out of range", JsonExcerpt(value)));
            return std::nullopt;
        }
        if (number < INT_MIN || number > INT_MAX) {
            m_errors->Add(m_file, where, fmt::format("integer {} is out of range", JsonExcerpt(value)));
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    // JSON has one number type: 3.0 is the integer 3, 3.5 is not an integer.
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
        m_errors->Add(m_file, where, fmt::format("expected integer, got {}", JsonExcerpt(value)));
        return std::nullopt;
    }
    m_errors->Add(m_file, where, "expected integer, " + got(value));
    return std::nullopt;
}

std::optional<float> JsonReader::AsFloat(const nlohmann::json& value, const std::string& where, NumberRange range) {
    if (!value.is_number()) {
        m_errors->Add(m_file, where, "expected number, " + got(value));
        return std::nullopt;
    }
    if (!InRange(value, where, range)) return std::nullopt;
    return static_cast<float>(value.get<double>());
}

bool JsonReader::InRange(const nlohmann::json& value, const std::string& where, NumberRange range) {
    // A float cannot hold more than FLT_MAX, whatever the range allows.
    const double number = value.get<double>();
    if (range.Contains(number) && NumberRange::AnyFloat().Contains(number)) return true;
    m_errors->Add(m_file, where, range.OutOfRange(value.dump()));
    return false;
}

bool JsonReader::CheckRange(std::string_view field, const nlohmann::json& json, NumberRange range) {
    return json.is_number() && InRange(json, FieldPath(field), range);
}

int JsonReader::Int(std::string_view field) { return Int(field, 0, true); }
float JsonReader::Float(std::string_view field) { return Float(field, 0.0f, true); }
bool JsonReader::Bool(std::string_view field) { return Bool(field, false, true); }
std::string JsonReader::String(std::string_view field) { return String(field, std::string(), true); }

int JsonReader::Int(std::string_view field, int fallback) { return Int(field, fallback, false); }
float JsonReader::Float(std::string_view field, float fallback) { return Float(field, fallback, false); }
bool JsonReader::Bool(std::string_view field, bool fallback) { return Bool(field, fallback, false); }
std::string JsonReader::String(std::string_view field, std::string fallback) {
    return String(field, std::move(fallback), false);
}

int JsonReader::Int(std::string_view field, NumberRange range) { return Int(field, 0, true, range); }
float JsonReader::Float(std::string_view field, NumberRange range) { return Float(field, 0.0f, true, range); }
int JsonReader::Int(std::string_view field, int fallback, NumberRange range) {
    return Int(field, fallback, false, range);
}
float JsonReader::Float(std::string_view field, float fallback, NumberRange range) {
    return Float(field, fallback, false, range);
}

int JsonReader::Int(std::string_view field, int fallback, bool required, NumberRange range) {
    const nlohmann::json* member = Member(field, required);
    if (!member) return fallback;
    std::optional<int> value = AsInt(*member, FieldPath(field));
    if (!value || !InRange(*member, FieldPath(field), range)) return fallback;
    return *value;
}

float JsonReader::Float(std::string_view field, float fallback, bool required, NumberRange range) {
    const nlohmann::json* member = Member(field, required);
    if (!member) return fallback;
    return AsFloat(*member, FieldPath(field), range).value_or(fallback);
}

bool JsonReader::Bool(std::string_view field, bool fallback, bool required) {
    const nlohmann::json* member = Member(field, required);
    if (!member) return fallback;
    if (member->is_boolean()) return member->get<bool>();
    Error(field, "expected boolean, " + got(*member));
    return fallback;
}

std::string JsonReader::String(std::string_view field, std::string fallback, bool required) {
    const nlohmann::json* member = Member(field, required);
    if (!member) return fallback;
    if (member->is_string()) return member->get<std::string>();
    Error(field, "expected string, " + got(*member));
    return fallback;
}

template <class T, class Convert>
std::vector<T> JsonReader::ArrayOf(std::string_view field, Convert convert) {
    std::vector<T> result;
    const nlohmann::json* member = Member(field, false);
    if (!member) return result;
    if (!member->is_array()) {
        Error(field, "expected array, " + got(*member));
        return result;
    }
    for (std::size_t i = 0; i < member->size(); ++i) {
        std::optional<T> element = convert((*member)[i], fmt::format("{}[{}]", FieldPath(field), i));
        if (element) result.push_back(std::move(*element));
    }
    return result;
}

std::vector<int> JsonReader::IntArray(std::string_view field) {
    return ArrayOf<int>(field, [this](const nlohmann::json& v, const std::string& where) { return AsInt(v, where); });
}

std::vector<float> JsonReader::FloatArray(std::string_view field) {
    return ArrayOf<float>(field,
                          [this](const nlohmann::json& v, const std::string& where) { return AsFloat(v, where); });
}

std::vector<float> JsonReader::FloatArray(std::string_view field, NumberRange range) {
    return ArrayOf<float>(field, [this, range](const nlohmann::json& v, const std::string& where) {
        return AsFloat(v, where, range);
    });
}

std::vector<std::string> JsonReader::StringArray(std::string_view field) {
    return ArrayOf<std::string>(field, [this](const nlohmann::json& v, const std::string& where) {
        if (v.is_string()) return std::optional<std::string>(v.get<std::string>());
        m_errors->Add(m_file, where, "expected string, " + got(v));
        return std::optional<std::string>();
    });
}

std::vector<JsonReader> JsonReader::Objects(std::string_view field) {
    return ArrayOf<JsonReader>(field, [this](const nlohmann::json& v, const std::string& where) {
        if (!v.is_object()) {
            m_errors->Add(m_file, where, "expected object, " + got(v));
            return std::optional<JsonReader>();
        }
        JsonReader child(v, m_file, *m_errors, where);
        child.IgnoreCase(m_ignoreCase);
        return std::optional<JsonReader>(std::move(child));
    });
}

JsonReader JsonReader::Object(std::string_view field) {
    const nlohmann::json* member = Member(field, false);
    JsonReader child(member ? *member : empty_object(), m_file, *m_errors, FieldPath(field));
    child.IgnoreCase(m_ignoreCase);
    return child;
}

}  // namespace engine
