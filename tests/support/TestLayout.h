// Screen layouts kept with the tests (tests/data/ui/), not shipped: built
// with the sprites and clips of the content as the game's own layouts are.
#pragma once

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/ContentErrors.h"
#include "engine/ui/UILayout.h"

namespace testsupport {

// The layout tests/data/ui/<name>.json as a template; `errors` gets what the loader reports.
inline engine::ObjectTemplate TestLayout(const std::string& name, engine::ContentErrors& errors,
                                         std::function<void(engine::GameObject&)> onBuilt = {}) {
    const std::string file = std::string(HOMEWARD_TEST_DATA) + "/ui/" + name + ".json";
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        errors.Add(file, "", "not readable JSON");
        return {};
    }
    return engine::UILayout::FromJson(json, name + ".json", errors, std::move(onBuilt));
}

}  // namespace testsupport
