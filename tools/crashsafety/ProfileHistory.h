#pragma once
// The rules a player's store must keep however often the game is killed,
// checked on each snapshot against the ones before it:
//
// - The store opens: its file passes the integrity check, every row reads,
//   and no start ever set a file aside as unusable.
// - "LevelNum" never goes down (absent counts as the first level).
// - An unlocked skin ("UnlockedSkin") is never lost.
// - "Coins" is never negative, and goes down only by a purchase: exactly
//   kSkinPrice for each skin unlocked since the last snapshot. A skin
//   unlocked without its price taken, or a price taken without its skin,
//   is a purchase cut in half by the kill.
// - Coins come only from wins, from rewarded grants the start was allowed
//   (AllowGrant) and from the tool's own deposits (Deposit): between two
//   snapshots the balance, purchases added back, grows by at most
//   kMostCoinsPerWin for each level gained plus the allowed grants. A reward
//   is paid on the success screen after the next level number is stored, so
//   a kill in between loses that one payment by design.
// - Once a start has completed (a snapshot held every profile key, or a
//   level was won), every later snapshot holds every profile key.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/crashsafety/ProfileSnapshot.h"

namespace crashsafety {

class ProfileHistory {
public:
    // The largest payment for one won level: the top reward (25) five times
    // over for a video, doubled on a double-reward stage.
    static constexpr int kMostCoinsPerWin = 250;
    // The shop's price of a random skin.
    static constexpr int kSkinPrice = 300;

    // Checks the snapshot against the history and records it; returns the
    // broken rules, each as one line.
    std::vector<std::string> Check(const ProfileSnapshot& snapshot);
    // The tool itself added `coins` to the stored balance since the last snapshot.
    void Deposit(int coins) { m_coins += coins; }
    // The start before the next snapshot may be granted up to `coins` besides its wins.
    void AllowGrant(int coins) { m_allowedGrants += coins; }

    int firstLevel() const { return m_firstLevel.value_or(1); }
    int level() const { return m_level; }
    int coins() const { return m_coins; }
    int skinsBought() const { return m_skinsBought; }
    bool completed() const { return m_completed; }

private:
    void CheckCoins(const ProfileSnapshot& s, int level, std::vector<std::string>& broken);

    std::optional<int> m_firstLevel;
    int m_level = 1;
    int m_coins = 0;  // the balance of the last snapshot, plus deposits since
    std::set<int> m_skins;
    int m_skinsBought = 0;
    int m_allowedGrants = 0;
    bool m_completed = false;
};

}  // namespace crashsafety
