#pragma once
// The completion callback of every ad request, called at most once, one frame
// after the outcome was reported, on the main thread:
//   (true,  true,  ad)    a rewarded video was watched: grant the reward
//   (true,  false, ad)    an ad was shown (or a video closed without reward)
//   (false, false, AdMob) no entry of the list could serve; `ad` means nothing

#include <functional>

#include "game/ads/Advertiser.h"

using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;
