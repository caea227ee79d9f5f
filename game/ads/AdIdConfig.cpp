#include "game/ads/AdIdConfig.h"

#include "game/ads/Logger.h"
#include "services/Services.h"

namespace {

std::string key_path(const std::string& network, const std::string& table, const std::string& name) {
    return "ads.ids." + network + "." + table + (name.empty() ? "" : "." + name);
}

const services::ServicesConfig::Json* node_at(const std::string& path) {
    auto* hub = services::Services::Current();
    if (!hub) return nullptr;
    const auto& node = hub->config().At(path);
    return node.is_null() ? nullptr : &node;
}

std::vector<std::string> texts_of(const services::ServicesConfig::Json& node, const std::string& path) {
    if (node.is_string()) return {node.get<std::string>()};
    std::vector<std::string> out;
    if (node.is_array()) {
        for (const auto& item : node) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            } else {
                Logger::LogError("ad id configuration " + path + ": every entry must be a text; the ids are ignored");
                return {};
            }
        }
        return out;
    }
    Logger::LogError("ad id configuration " + path + ": expected a text or an array of texts; ignored");
    return {};
}

}  // namespace

bool AdIdConfig::IsIOS() {
    auto* hub = services::Services::Current();
    return hub && hub->bridge().Device().platform == services::DevicePlatform::IOS;
}

std::string AdIdConfig::PlatformTable() { return IsIOS() ? "ios" : "android"; }

std::vector<std::string> AdIdConfig::Strings(const std::string& network, const std::string& table,
                                             const std::string& name) {
    std::string path = key_path(network, table, name);
    const auto* node = node_at(path);
    return node ? texts_of(*node, path) : std::vector<std::string>{};
}

std::string AdIdConfig::String(const std::string& network, const std::string& table, const std::string& name) {
    auto ids = Strings(network, table, name);
    return ids.empty() ? std::string() : ids.front();
}

PlacementMap<std::vector<std::string>> AdIdConfig::RewardTables(const std::string& network, const std::string& table) {
    PlacementMap<std::vector<std::string>> out;
    std::string path = key_path(network, table, "");
    const auto* node = node_at(path);
    if (!node || !node->is_object()) return out;
    for (const auto& [name, value] : node->items()) {
        auto placement = AdPlacementFromName(name);
        if (!placement || *placement == AdPlacement::Banner || *placement == AdPlacement::Interstitial) continue;
        out.Set(*placement, texts_of(value, path + "." + name));
    }
    return out;
}
