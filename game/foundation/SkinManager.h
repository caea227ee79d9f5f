#pragma once
// Which skin is selected and which skins the player owns, applied to the packs
// of the authored skin configuration.

#include <functional>
#include <memory>

#include "game/foundation/IntAttrValue.h"
#include "game/foundation/IntListAttrValue.h"
#include "game/foundation/SkinConfig.h"

class SkinManager {
public:
    // Where the authored configuration lives (the play-field controller holds
    // it); the source may answer null while nothing is loaded.
    using ConfigSource = std::function<SkinConfig*()>;

    SkinManager();

    void SetConfigSource(ConfigSource source);
    // Convenience: a configuration owned jointly with the caller.
    void SetSkinConfig(std::shared_ptr<SkinConfig> config);

    // Loads the unlocked list, numbers the packs and marks the owned ones
    // (pack 0 always), then loads the current id and raises a negative one to 0.
    void Init();

    // Records the skin as owned (saved at once, also when already owned) and
    // unlocks its pack. Selecting it is a separate assignment of CurrentSkinId.
    void UnlockSkin(int skinId);

    // The first pack with this skin id, or null. Valid until the configuration changes.
    SkinPack* GetSkinInfo(int id) const;
    SkinPack* GetCurrSkinInfo() const;

    bool HasSkinCanBuy() const;
    // A uniformly random locked pack, or null when every pack is owned.
    SkinPack* GetRandomSkinCanBuy() const;

    IntAttrValue CurrentSkinId;
    IntListAttrValue UnlockedSkin;

private:
    SkinConfig* Config() const;

    ConfigSource m_configSource;
};
