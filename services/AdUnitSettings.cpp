#include "services/AdUnitSettings.h"

#include "services/ServicesConfig.h"

namespace services {

namespace {

AdOutcome outcome_from_text(const std::string& text) {
    if (text == "skip") return AdOutcome::Skip;
    if (text == "fail") return AdOutcome::Fail;
    if (text == "never") return AdOutcome::Never;
    if (text == "stuck") return AdOutcome::Stuck;
    return AdOutcome::Complete;
}

void apply(AdUnitSettings& s, const ServicesConfig::Json& section) {
    if (!section.is_object()) return;
    if (section.contains("fill")) s.fill = section["fill"].get<double>();
    if (section.contains("loadSeconds")) {
        s.loadSecondsMin = section["loadSeconds"][0].get<double>();
        s.loadSecondsMax = section["loadSeconds"][1].get<double>();
    }
    if (section.contains("outcome")) s.outcome = outcome_from_text(section["outcome"].get<std::string>());
    if (section.contains("showSeconds")) s.showSeconds = section["showSeconds"].get<double>();
    if (section.contains("clickChance")) s.clickChance = section["clickChance"].get<double>();
    if (section.contains("bannerHeight")) s.bannerHeight = section["bannerHeight"].get<double>();
    if (section.contains("rewardAmount")) s.rewardAmount = section["rewardAmount"].get<double>();
    if (section.contains("rewardType")) s.rewardType = section["rewardType"].get<std::string>();
}

}  // namespace

AdUnitSettings AdUnitSettings::Resolve(const ServicesConfig& config, const std::string& network,
                                       const std::string& unitId) {
    AdUnitSettings settings;
    const auto& ads = config.At("ads");
    if (ads.contains(network)) apply(settings, ads[network]);
    if (ads.contains("units") && ads["units"].contains(unitId)) apply(settings, ads["units"][unitId]);
    return settings;
}

}  // namespace services
