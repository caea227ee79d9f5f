#include "tools/crashsafety/ProfileHistory.h"

#include <fmt/format.h>

namespace crashsafety {

namespace {

void check_store(const ProfileSnapshot& s, std::vector<std::string>& broken) {
    if (!s.setAside.empty()) broken.push_back("the game set its store aside as unusable: " + s.setAside.front());
    if (!s.fileExists) return;
    if (!s.opened) {
        broken.push_back("prefs.sqlite3 does not open cleanly" +
                         (s.problems.empty() ? std::string() : ": " + s.problems.front()));
    }
}

std::string missing_keys(const ProfileSnapshot& s) {
    std::string missing;
    for (const std::string& key : ProfileSnapshot::ProfileKeys())
        if (!s.presentKeys.count(key)) missing += (missing.empty() ? "" : ", ") + key;
    return missing;
}

}  // namespace

std::vector<std::string> ProfileHistory::Check(const ProfileSnapshot& s) {
    std::vector<std::string> broken;
    check_store(s, broken);
    if (s.fileExists && !s.opened) return broken;

    const int level = s.levelNum.value_or(1);
    const int coins = s.coins.value_or(0);
    if (!m_firstLevel) m_firstLevel = level;
    if (level < m_level) broken.push_back(fmt::format("LevelNum went down from {} to {}", m_level, level));
    if (coins < 0) broken.push_back(fmt::format("Coins is negative: {}", coins));
    if (coins < m_coins) broken.push_back(fmt::format("Coins went down from {} to {}", m_coins, coins));
    const int gained = std::max(0, level - m_level);
    if (coins - m_coins > gained * kMostCoinsPerWin) {
        broken.push_back(fmt::format("Coins grew from {} to {} with {} level(s) won", m_coins, coins, gained));
    }

    const std::string missing = missing_keys(s);
    if (m_completed && !missing.empty()) broken.push_back("profile keys missing after a completed start: " + missing);
    if (level > 1 && !missing.empty() && !m_completed)
        broken.push_back("profile keys missing after a level was won: " + missing);
    if (missing.empty()) m_completed = true;

    m_level = std::max(m_level, level);
    m_coins = std::max(m_coins, coins);
    return broken;
}

}  // namespace crashsafety
