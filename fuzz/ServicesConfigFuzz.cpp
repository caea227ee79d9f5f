// The services configuration a user may hand in with --services: any text,
// read from a file and merged over the built-in defaults as the program does
// at start-up. The merge reports what it refuses, and every service must then
// start from the merged document and run a few simulated seconds.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "services/Services.h"
#include "services/ServicesConfig.h"

namespace {

std::string& file() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "homeward-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    file() = pattern + "/services.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    services::ServicesConfigLoadResult loaded = services::ServicesConfig::Load("", file());
    fuzz::Require(loaded.ok || !loaded.error.empty(), "a refused file says why");
    // Merging the result over fresh defaults must be accepted as it stands.
    services::ServicesConfig again;
    fuzz::Require(again.Merge(loaded.config.Document(), "merged.json").empty(), "a merged document merges cleanly");

    services::Services hub(std::move(loaded.config), "", 7);
    for (double t : {0.0, 0.5, 2.0, 10.0}) hub.Update(t);
    return 0;
}
