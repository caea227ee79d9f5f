#include "services/AnalyticsEvent.h"

namespace services {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

std::string_view ToString(ResourceFlow flow) {
    switch (flow) {
        case ResourceFlow::Source: return "Source";
        case ResourceFlow::Sink: return "Sink";
    }
    return "Undefined";
}

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
    }
    return "Undefined";
}

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Video: return "Video";
        case AdKind::RewardedVideo: return "RewardedVideo";
        case AdKind::Playable: return "Playable";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::OfferWall: return "OfferWall";
        case AdKind::Banner: return "Banner";
    }
    return "Undefined";
}

}  // namespace services
