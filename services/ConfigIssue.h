#pragma once
// One problem found in a services configuration document.

#include <string>

namespace services {

struct ConfigIssue {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Warning;
    std::string path;     // dotted key path, e.g. "ads.AdMob.fill"
    std::string message;  // the full text, as logged
};

}  // namespace services
