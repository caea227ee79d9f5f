#pragma once
// Typed reading of one JSON object of a content file. Each read returns the
// field's value or a fallback; a field that is present with the wrong type, or
// a required field that is absent, is recorded in ContentErrors with the file,
// the field's path ("balls[2].Color") and the reason, so the loader can go on
// with what is valid.
//
//   ContentErrors errors;
//   JsonReader level(json, "levels/3.json", errors);
//   int count = level.Int("BallCount");           // required
//   float drop = level.Float("BallDropHeight", 4); // optional, 4 when absent
//   for (JsonReader ball : level.Objects("balls")) ...
//
// The reader refers to the JSON value; keep the value alive while reading.

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/ContentErrors.h"
#include "engine/resources/NumberRange.h"

namespace engine {

class JsonReader {
public:
    // `value` should be an object; anything else is recorded and every field reads as absent.
    JsonReader(const nlohmann::json& value, std::string file, ContentErrors& errors, std::string path = "");
    // The reader keeps a reference: a temporary value would dangle.
    JsonReader(const nlohmann::json&& value, std::string file, ContentErrors& errors, std::string path = "") = delete;

    // Matches member names ignoring letter case (an exact match still wins).
    JsonReader& IgnoreCase(bool on = true);

    bool Has(std::string_view field) const;
    // The raw member, or null when absent.
    const nlohmann::json* Find(std::string_view field) const;

    // Required: absent or wrong type is an error and yields 0 / false / "".
    int Int(std::string_view field);
    float Float(std::string_view field);
    bool Bool(std::string_view field);
    std::string String(std::string_view field);
    // Optional: absent yields the fallback quietly; a wrong type is an error.
    int Int(std::string_view field, int fallback);
    float Float(std::string_view field, float fallback);
    bool Bool(std::string_view field, bool fallback);
    std::string String(std::string_view field, std::string fallback);
    // Ranged: a number outside `range` is an error naming the value and the
    // range, and yields 0 (required) or the fallback. Every float read must
    // fit a float in any case.
    int Int(std::string_view field, NumberRange range);
    float Float(std::string_view field, NumberRange range);
    int Int(std::string_view field, int fallback, NumberRange range);
    float Float(std::string_view field, float fallback, NumberRange range);

    // Arrays: an optional field (absent gives an empty list); elements of the
    // wrong type are recorded and left out.
    std::vector<int> IntArray(std::string_view field);
    std::vector<float> FloatArray(std::string_view field);
    std::vector<float> FloatArray(std::string_view field, NumberRange range);
    std::vector<std::string> StringArray(std::string_view field);
    // A reader for each object element of an array field.
    std::vector<JsonReader> Objects(std::string_view field);
    // A reader for an object field; absent gives a reader over nothing (no error).
    JsonReader Object(std::string_view field);

    // Records an error about `field` of this object (content rules beyond types).
    void Error(std::string_view field, std::string_view reason);
    // Whether `value` (the number `json` of `field`) lies in `range`; records the error otherwise.
    bool CheckRange(std::string_view field, const nlohmann::json& json, NumberRange range);
    const std::string& File() const { return m_file; }
    // This object's place in the file ("" at the top, "balls[2]" below).
    const std::string& Path() const { return m_path; }
    ContentErrors& Errors() const { return *m_errors; }

private:
    int Int(std::string_view field, int fallback, bool required, NumberRange range = {INT_MIN, INT_MAX});
    float Float(std::string_view field, float fallback, bool required, NumberRange range = {});
    bool Bool(std::string_view field, bool fallback, bool required);
    std::string String(std::string_view field, std::string fallback, bool required);
    std::string FieldPath(std::string_view field) const;
    const nlohmann::json* Member(std::string_view field, bool required);
    std::optional<int> AsInt(const nlohmann::json& value, const std::string& where);
    std::optional<float> AsFloat(const nlohmann::json& value, const std::string& where, NumberRange range = {});
    bool InRange(const nlohmann::json& value, const std::string& where, NumberRange range);
    template <class T, class Convert>
    std::vector<T> ArrayOf(std::string_view field, Convert convert);

    const nlohmann::json* m_value;  // never null; an empty object when not readable
    std::string m_file;
    ContentErrors* m_errors;        // outlives the reader
    std::string m_path;
    bool m_ignoreCase = false;
};

}  // namespace engine
