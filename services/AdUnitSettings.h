#pragma once
// How one ad unit of one network behaves: the network's settings from
// "ads.<network>" with the unit's overrides from "ads.units.<id>" on top.

#include <string>

namespace services {

class ServicesConfig;

// What the viewer does when no person is there to choose.
enum class AdOutcome { Complete, Skip, Fail, Never, Stuck };

struct AdUnitSettings {
    double fill = 1.0;             // chance that a load is filled, 0..1
    double loadSecondsMin = 0.5;   // load latency is drawn uniformly from [min, max]
    double loadSecondsMax = 1.5;
    AdOutcome outcome = AdOutcome::Complete;
    double showSeconds = 5.0;      // how long a full-screen ad runs
    double clickChance = 0.0;      // chance, with nobody there, that a shown ad is clicked, 0..1
    double bannerHeight = 50.0;    // points; pixels = points x display scale
    double rewardAmount = 1.0;
    std::string rewardType = "Reward";

    static AdUnitSettings Resolve(const ServicesConfig& config, const std::string& network, const std::string& unitId);
};

}  // namespace services
