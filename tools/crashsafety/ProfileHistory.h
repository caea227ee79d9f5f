#pragma once
// The rules a player's store must keep however often the game is killed,
// checked on each snapshot against the ones before it:
//
// - The store opens: its file passes the integrity check, every row reads,
//   and no start ever set a file aside as unusable.
// - "LevelNum" never goes down (absent counts as the first level).
// - "Coins" is never negative and never goes down: the built-in player never
//   spends. A reward is paid on the success screen after the next level
//   number is stored, so a kill in between loses that one payment by design;
//   what was paid is never lost.
// - Coins come only from wins: between two snapshots the balance grows by at
//   most kMostCoinsPerWin for each level gained (a new start never pays a
//   reward left unpaid by the run before).
// - Once a start has completed (a snapshot held every profile key, or a
//   level was won), every later snapshot holds every profile key.

#include <optional>
#include <string>
#include <vector>

#include "tools/crashsafety/ProfileSnapshot.h"

namespace crashsafety {

class ProfileHistory {
public:
    // The largest payment for one won level: the top reward (25) five times
    // over for a video, doubled on a double-reward stage.
    static constexpr int kMostCoinsPerWin = 250;

    // Checks the snapshot against the history and records it; returns the
    // broken rules, each as one line.
    std::vector<std::string> Check(const ProfileSnapshot& snapshot);

    int firstLevel() const { return m_firstLevel.value_or(1); }
    int level() const { return m_level; }
    int coins() const { return m_coins; }
    bool completed() const { return m_completed; }

private:
    std::optional<int> m_firstLevel;
    int m_level = 1;
    int m_coins = 0;
    bool m_completed = false;
};

}  // namespace crashsafety
