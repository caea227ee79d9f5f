#pragma once
// Decides, per ad kind, the order in which the networks are tried.
//
// The orders live in three order documents: JSON objects mapping a lower-case
// country code to an order string, plus "default" for every other country.
// Built-in copies ship with the game and carry a "local" marker member; once
// the remote-configuration service is set up they are its in-app defaults
// and the documents are read from it under "ad_banner", "ad_inter" and
// "ad_config". Every look-up reports whether a built-in or a remote document
// was used. A document that cannot be read gives the default order
// "a1,a2,f1,f2,u" with an error naming the document.

#include <optional>
#include <string>

#include "game/ads/AdPlacement.h"
#include "services/RemoteConfigTypes.h"

class AdsRemoteConfig {
public:
    // Starts the service's dependency check; the set-up and the one fetch follow asynchronously.
    static void Init();

    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);

    // The order string for the device's country out of one document.
    static std::string GetConfigStr(const std::string& jsonText, AdPlacement placement);
    // Reports which kind of document a look-up used.
    static void ConfigGetEvent(bool remote, AdPlacement placement);

    // The device's country code as the platform gives it; "unknown" when none.
    static std::string GetISOCode();
    static std::optional<std::string> GetISOCodeOnAndroid();
    static std::optional<std::string> GetISOCodeOnIOS() { return std::nullopt; }

    static void InitializeFirebase();
    static void FetchDataAsync();
    static void FetchComplete(services::TaskOutcome fetchTask);

    static inline bool isFirebaseInitialized = false;

    // The built-in documents (CR LF line breaks, two-space indentation).
    static const std::string& LocalBannerOrder() { return local_banner_order_str; }
    static const std::string& LocalInterstitialOrder() { return local_interstitial_order_str; }
    static const std::string& LocalRewardedVideoOrder() { return local_rewarded_video_order_str; }
    static const std::string& DefaultConfig() { return default_config; }
    static services::DependencyStatus DependencyStatus() { return dependencyStatus; }

    // Back to the state before Init (tests, a restart in one process).
    static void Reset();

private:
    static std::string GetOrder(const std::string& key, const std::string& localDocument, AdPlacement placement);
    static std::string PickOrder(const std::string& jsonText, AdPlacement placement, const std::string& source);
    static std::optional<std::string> RuntimeRegion();

    static inline const std::string local = "local";
    static inline const std::string ad_banner = "ad_banner";
    static inline const std::string ad_inter = "ad_inter";
    static inline const std::string ad_config = "ad_config";
    static inline services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
    static const std::string local_banner_order_str;
    static const std::string local_interstitial_order_str;
    static const std::string local_rewarded_video_order_str;
    static inline const std::string default_config = "a1,a2,f1,f2,u";
};
