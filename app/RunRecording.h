#pragma once
// A recorded run (--record FILE), all in one JSON object: the program's
// version, the seed, the services configuration, the window, the built-in
// player's level count, the start of the clock and the local time, every
// frame's start time and every input change by frame. `--script FILE` with
// such a file replays the run: the same frames get the same input, so a
// replay from a fresh data folder ends with the same stored values,
// analytics events and log lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/LocalDateTime.h"

namespace homeward {

struct Options;

struct RunRecording {
    std::string program;  // "homeward 0.1.0": what recorded it
    std::uint32_t seed = 0;
    bool headless = false;
    std::optional<int> autoplay;
    int autoplayFrame = 0;  // frames played before the built-in player started
    int windowWidth = 0, windowHeight = 0;
    double startSeconds = 0.0;
    engine::LocalDateTime startLocal;
    std::vector<double> frames;   // each frame's start, seconds of the run's clock
    nlohmann::ordered_json services;  // the services configuration the run had
    nlohmann::json input;         // Input::RecordedChanges

    // Whether `path` holds a recording (a JSON object) rather than a plain
    // script (an array); unreadable files are left to the script reader.
    static bool IsRecording(const std::string& path);
    // Reads a recording; nullopt with `error` naming the file and the field.
    static std::optional<RunRecording> Read(const std::string& path, std::string& error);
    // Writes it whole (a temporary file renamed over `path`); false with `error`.
    bool Write(const std::string& path, std::string& error) const;

    // The replay runs as the recorded run ran: its seed, its window size
    // (unless --window says otherwise) and its built-in player.
    void ApplyTo(Options& options) const;
};

}  // namespace homeward
