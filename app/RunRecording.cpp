#include "app/RunRecording.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "engine/core/DataFile.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/JsonParse.h"

namespace homeward {

namespace {

// A recording is read as an input script is: a regular file, of bounded size.
constexpr std::size_t kMaxRecordingBytes = engine::ScriptedInput::kMaxFileBytes;

// The file's JSON; nothing, with `error` saying where, when it cannot be read or parsed.
std::optional<nlohmann::json> parse_file(const std::string& path, std::string& error) {
    const engine::WholeFile file = engine::ReadWholeFile(path, kMaxRecordingBytes);
    if (!file.ok()) {
        error = fmt::format("{}: the recording cannot be read: {}", path, file.reason);
        return std::nullopt;
    }
    return engine::TryParseJson(file.text, path, error);
}

}  // namespace

// Never blocks on a FIFO or reads a device: what is not a regular file is no
// recording, and the script reader names the fault.
bool RunRecording::IsRecording(const std::string& path) {
    const engine::WholeFile file = engine::ReadWholeFile(path, kMaxRecordingBytes);
    if (!file.ok()) return false;
    const std::size_t first = file.text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && file.text[first] == '{';
}

std::optional<RunRecording> RunRecording::Read(const std::string& path, std::string& error) {
    const std::optional<nlohmann::json> document = parse_file(path, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = fmt::format("{}: a recording is a JSON object", path);
        return std::nullopt;
    }
    const nlohmann::json& d = *document;
    const auto bad = [&](const char* field, const char* expected) {
        error = fmt::format("{}: field '{}': {}", path, field, expected);
        return std::nullopt;
    };
    RunRecording r;
    if (!d.contains("program") || !d["program"].is_string()) return bad("program", "must be a text");
    r.program = d["program"].get<std::string>();
    if (!d.contains("seed") || !d["seed"].is_number_unsigned() || d["seed"].get<std::uint64_t>() > UINT32_MAX)
        return bad("seed", "must be a whole number from 0 to 4294967295");
    r.seed = d["seed"].get<std::uint32_t>();
    if (!d.contains("headless") || !d["headless"].is_boolean()) return bad("headless", "must be true or false");
    r.headless = d["headless"].get<bool>();
    if (d.contains("autoplay") && !d["autoplay"].is_null()) {
        if (!d["autoplay"].is_number_unsigned()) return bad("autoplay", "must be a whole number or null");
        r.autoplay = d["autoplay"].get<int>();
    }
    if (d.contains("autoplayFrame")) {
        if (!d["autoplayFrame"].is_number_unsigned()) return bad("autoplayFrame", "must be a whole number");
        r.autoplayFrame = d["autoplayFrame"].get<int>();
    }
    const nlohmann::json& window = d.contains("window") ? d["window"] : nlohmann::json();
    if (!window.is_array() || window.size() != 2 || !window[0].is_number_unsigned() || !window[1].is_number_unsigned())
        return bad("window", "must be [width, height]");
    r.windowWidth = window[0].get<int>();
    r.windowHeight = window[1].get<int>();
    if (!d.contains("startSeconds") || !d["startSeconds"].is_number()) return bad("startSeconds", "must be a number");
    r.startSeconds = d["startSeconds"].get<double>();
    if (!d.contains("startLocalMillis") || !d["startLocalMillis"].is_number_integer())
        return bad("startLocalMillis", "must be a whole number");
    r.startLocal.millis = d["startLocalMillis"].get<std::int64_t>();
    if (!d.contains("frames") || !d["frames"].is_array()) return bad("frames", "must be a list of times");
    for (const auto& t : d["frames"]) {
        if (!t.is_number()) return bad("frames", "must be a list of times");
        r.frames.push_back(t.get<double>());
    }
    if (!d.contains("services") || !d["services"].is_object()) return bad("services", "must be an object");
    r.services = nlohmann::ordered_json::parse(d["services"].dump());
    if (!d.contains("input") || !d["input"].is_array()) return bad("input", "must be a list of input changes");
    r.input = d["input"];
    return r;
}

bool RunRecording::Write(const std::string& path, std::string& error) const {
    nlohmann::ordered_json d;
    d["program"] = program;
    d["seed"] = seed;
    d["headless"] = headless;
    d["autoplay"] = autoplay ? nlohmann::ordered_json(*autoplay) : nlohmann::ordered_json();
    d["autoplayFrame"] = autoplayFrame;
    d["window"] = {windowWidth, windowHeight};
    d["startSeconds"] = startSeconds;
    d["startLocalMillis"] = startLocal.millis;
    d["startLocal"] = startLocal.ToIso();  // for people; the millis are what a replay reads
    d["services"] = services;
    d["frames"] = frames;
    d["input"] = nlohmann::ordered_json::parse(input.dump());
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << d.dump() << '\n';
        if (!out.flush()) {
            error = fmt::format("cannot write the recording {}", temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = fmt::format("cannot write the recording {}: {}", path, ec.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void RunRecording::ApplyTo(Options& options) const {
    options.seed = seed;
    if (!options.windowSizeGiven && windowWidth > 0 && windowHeight > 0) {
        options.windowWidth = windowWidth;
        options.windowHeight = windowHeight;
    }
    options.autoplay = autoplay;
}

}  // namespace homeward
