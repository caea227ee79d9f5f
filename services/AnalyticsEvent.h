#pragma once
// The vocabulary of the analytics service: event kinds, statuses and flows,
// and the form in which a sent event is kept (one ordered JSON object:
// "kind", the event's fields, "time").

#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

enum class ProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlow : int { Source = 1, Sink = 2 };
enum class AdAction : int { Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdKind : int { Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(ResourceFlow flow);
std::string_view ToString(AdAction action);
std::string_view ToString(AdKind kind);

// One sent event, exactly as written to analytics.jsonl.
using AnalyticsEvent = nlohmann::ordered_json;

}  // namespace services
