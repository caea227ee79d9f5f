#include "game/foundation/SkinManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/AttrName.h"
#include "game/foundation/RandomTools.h"

SkinManager::SkinManager() : CurrentSkinId(AttrName::CurrentSkinId, 0), UnlockedSkin(AttrName::UnlockedSkin, "") {}

void SkinManager::SetConfigSource(ConfigSource source) { m_configSource = std::move(source); }

void SkinManager::SetSkinConfig(std::shared_ptr<SkinConfig> config) {
    m_configSource = [config = std::move(config)] { return config.get(); };
}

SkinConfig* SkinManager::Config() const { return m_configSource ? m_configSource() : nullptr; }

void SkinManager::Init() {
    UnlockedSkin.Init();
    if (SkinConfig* config = Config()) {
        for (std::size_t i = 0; i < config->skinPacks.size(); ++i) {
            SkinPack& pack = config->skinPacks[i];
            pack.SkinId = static_cast<int>(i);
            pack.IsUnlock = i == 0 || UnlockedSkin.Contains(pack.SkinId);
        }
    } else {
        engine::Debug::LogError("SkinManager.Init: no skin configuration is set; no skin pack is known");
    }
    CurrentSkinId.Init();
    CurrentSkinId.SetValue(std::max(CurrentSkinId.Value(), 0));
}

void SkinManager::UnlockSkin(int skinId) {
    UnlockedSkin.Add(skinId);
    if (SkinPack* pack = GetSkinInfo(skinId)) pack->IsUnlock = true;
}

SkinPack* SkinManager::GetSkinInfo(int id) const {
    SkinConfig* config = Config();
    if (!config) return nullptr;
    for (SkinPack& pack : config->skinPacks) {
        if (pack.SkinId == id) return &pack;
    }
    return nullptr;
}

SkinPack* SkinManager::GetCurrSkinInfo() const { return GetSkinInfo(CurrentSkinId.Value()); }

bool SkinManager::HasSkinCanBuy() const {
    SkinConfig* config = Config();
    if (!config) return false;
    return std::any_of(config->skinPacks.begin(), config->skinPacks.end(), [](const SkinPack& p) { return p.IsUnlock; });
}

SkinPack* SkinManager::GetRandomSkinCanBuy() const {
    SkinConfig* config = Config();
    std::vector<SkinPack*> locked;
    if (config) {
        for (SkinPack& pack : config->skinPacks) {
            if (!pack.IsUnlock) locked.push_back(&pack);
        }
    }
    if (locked.empty()) return nullptr;
    return RandomTools::PickRandomOne(locked);
}
