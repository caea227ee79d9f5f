#pragma once
// Reads the publisher's ad identifiers from the services configuration
// ("ads.ids.<network>.<table>.<name>"): a text, or an array of texts. The
// identifiers are account configuration, never constants in code. A value of
// another form is logged as an error naming its key and read as no ids.

#include <string>
#include <utility>
#include <vector>

#include "game/ads/AdPlacement.h"
#include "game/ads/PlacementMap.h"

class AdIdConfig {
public:
    // "android" or "ios": the table of the platform the game runs on (desktop uses the Android ids).
    static std::string PlatformTable();
    static bool IsIOS();

    // The ids at "ads.ids.<network>.<table>.<name>"; empty when absent.
    static std::vector<std::string> Strings(const std::string& network, const std::string& table,
                                            const std::string& name);
    // The single id there; empty when absent.
    static std::string String(const std::string& network, const std::string& table, const std::string& name);
    // Every member of the table named after a rewarded placement, in the table's order.
    static PlacementMap<std::vector<std::string>> RewardTables(const std::string& network, const std::string& table);
};
