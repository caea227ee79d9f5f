#include "tools/crashsafety/ProfileHistory.h"

#include <algorithm>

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

std::string id_list(const std::set<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

}  // namespace

std::vector<std::string> ProfileHistory::Check(const ProfileSnapshot& s) {
    std::vector<std::string> broken;
    check_store(s, broken);
    if (s.fileExists && !s.opened) return broken;

    const int level = s.levelNum.value_or(1);
    if (!m_firstLevel) m_firstLevel = level;
    if (level < m_level) broken.push_back(fmt::format("LevelNum went down from {} to {}", m_level, level));
    std::set<int> lost;
    std::set_difference(m_skins.begin(), m_skins.end(), s.unlockedSkins.begin(), s.unlockedSkins.end(),
                        std::inserter(lost, lost.begin()));
    if (!lost.empty()) broken.push_back("unlocked skins lost: " + id_list(lost));
    CheckCoins(s, level, broken);

    const std::string missing = missing_keys(s);
    if (m_completed && !missing.empty()) broken.push_back("profile keys missing after a completed start: " + missing);
    if (level > 1 && !missing.empty() && !m_completed)
        broken.push_back("profile keys missing after a level was won: " + missing);
    if (missing.empty()) m_completed = true;

    m_level = std::max(m_level, level);
    m_skins.insert(s.unlockedSkins.begin(), s.unlockedSkins.end());
    m_allowedGrants = 0;
    return broken;
}

void ProfileHistory::CheckCoins(const ProfileSnapshot& s, int level, std::vector<std::string>& broken) {
    const int coins = s.coins.value_or(0);
    std::set<int> bought;
    std::set_difference(s.unlockedSkins.begin(), s.unlockedSkins.end(), m_skins.begin(), m_skins.end(),
                        std::inserter(bought, bought.begin()));
    const int price = kSkinPrice * static_cast<int>(bought.size());
    // What came in since the last snapshot, the purchases added back.
    const int earned = coins - m_coins + price;
    const int allowed = std::max(0, level - m_level) * kMostCoinsPerWin + m_allowedGrants;
    if (coins < 0) broken.push_back(fmt::format("Coins is negative: {}", coins));
    if (earned < 0 && bought.empty()) {
        broken.push_back(fmt::format("Coins went down from {} to {}", m_coins, coins));
    } else if (earned < 0) {
        broken.push_back(fmt::format("Coins went from {} to {} with skin(s) {} unlocked at {} each", m_coins, coins,
                                     id_list(bought), kSkinPrice));
    } else if (earned > allowed && bought.empty()) {
        broken.push_back(fmt::format("Coins grew from {} to {} with {} level(s) won", m_coins, coins,
                                     std::max(0, level - m_level)));
    } else if (earned > allowed) {
        broken.push_back(fmt::format("skin(s) {} unlocked without their price: Coins went from {} to {}",
                                     id_list(bought), m_coins, coins));
    }
    m_skinsBought += static_cast<int>(bought.size());
    // What is stored is the next baseline, so a loss is reported once.
    m_coins = coins;
}

}  // namespace crashsafety
