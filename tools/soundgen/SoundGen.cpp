// soundgen: writes the game's sound effects as 16-bit mono 44.1 kHz WAV files.
//
//   soundgen [--check] [OUTPUT_DIR]
//
// OUTPUT_DIR defaults to the source tree's assets/AudioClip. With --check
// nothing is written: the tool compares what it would write with the files
// there and exits 1 when any differs or is missing (the clips are
// deterministic, so a difference means the recipes changed without the
// committed files being regenerated).

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/WavCodec.h"
#include "tools/soundgen/GameClips.h"

#ifndef SOUNDGEN_DEFAULT_OUTPUT
#define SOUNDGEN_DEFAULT_OUTPUT "assets/AudioClip"
#endif

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

double decibels(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -999.0; }

int usage() {
    std::fprintf(stderr, "usage: soundgen [--check] [OUTPUT_DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path out = SOUNDGEN_DEFAULT_OUTPUT;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--help" || arg == "-h") return usage();
        else if (!arg.empty() && arg[0] == '-') return usage();
        else out = arg;
    }
    std::error_code ec;
    if (!check && !fs::create_directories(out, ec) && ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    int differences = 0;
    for (const auto& recipe : soundgen::GameClips()) {
        soundgen::Buffer buffer = recipe.build();
        soundgen::Finish(buffer, soundgen::kTargetShortTermRms, soundgen::kPeakCeiling);
        engine::PcmData pcm{1, soundgen::kSampleRate, soundgen::ToPcm16(buffer)};
        const std::string bytes = engine::WavCodec::Encode(pcm);
        const fs::path file = out / (recipe.name + ".wav");
        std::printf("%-20s %5.2f s  rms %6.1f dB  peak %6.1f dB  %s\n", recipe.name.c_str(), pcm.Seconds(),
                    decibels(soundgen::ShortTermRms(buffer)), decibels(soundgen::Peak(buffer)), recipe.what.c_str());
        if (check) {
            if (read_all(file) != bytes) {
                std::fprintf(stderr, "soundgen: %s differs from its recipe\n", file.c_str());
                ++differences;
            }
            continue;
        }
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return differences == 0 ? 0 : 1;
}
