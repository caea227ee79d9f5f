#pragma once
// Decides when a won level is followed by the skin reward popup instead of
// the next level straight away, and opens it. The rule lives in the profile,
// so it holds across restarts:
// - an offer waiting in `SkinRewardToPlayed` (a skin id; the popup sets it
//   back to -1 when it closes, claimed or not) is made again after the next
//   won level, as long as that skin is still locked;
// - otherwise a new offer comes at most once every kEveryLevels levels,
//   counted from `LastSkinRewardLevel`, which the offer sets when it opens
//   (and the popup again on a claim);
// - only while a pack can still be had (locked, not "coming soon") and a
//   rewarded video is ready. The skin offered is the first such pack in the
//   shop's order.

class SkinRewardOffer {
public:
    static constexpr int kEveryLevels = 4;

    // The skin to offer now, or -1. Reads the profile, the skins and the ad layer.
    static int SkinToOffer();
    // Opens the popup for SkinToOffer() and notes the offer; false when none is due.
    static bool TryOffer();
};
