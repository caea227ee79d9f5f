#include "app/StartupReport.h"

#include <chrono>

#include <fmt/format.h>

namespace homeward {

namespace {

// Set while the program's static objects are made, before main().
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

}  // namespace

double StartupReport::Elapsed() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
}

void StartupReport::Mark(const char* name) { m_steps.push_back({name, Elapsed()}); }

std::string StartupReport::Format() const {
    std::string text = "startup:";
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        text += fmt::format("{} {} {:.1f} ms", i ? "," : "", m_steps[i].name, m_steps[i].ms);
    return text;
}

}  // namespace homeward
