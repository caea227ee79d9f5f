#pragma once
// The skin shop popup: twelve slots bound to the first twelve skin packs by
// position. The player picks any owned pack as the current skin, buys a random
// unlock of a locked pack for 300 coins (a slot-machine highlight run that
// slows down along RandomIntervalCurve), or watches a video for 100 coins.
// Closing after the current skin changed restarts the level so the board is
// rebuilt with the new skin.
//
// A coin buy decides its pick first and stores the payment and the unlock in
// one store transaction; the highlight run only shows the choice. The run
// cannot be interrupted by the player (TouchMask is up); should the shop be
// destroyed while it runs, the paid skin is selected at once.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/screens/UIScreen.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine
class SkinItemUI;
struct SkinPack;

class ShopScreen : public UIScreen {
public:
    // First frame: binds the slots, marks the current skin, refreshes the buttons.
    void Start() override;
    // Polls the video button at most every 0.5 s, not within 2 s of a video outcome.
    void Update() override;
    // Settles a paid unlock still running.
    void OnDestroy() override;

    // button handlers
    void OnClickClose();
    void OnClickCoinBuy();
    void OnClickVideoBuy();
    // Slot callback: an owned pack other than the current one becomes current.
    void OnClickItem(SkinItemUI& item);

    // The item's pack becomes the current skin; only that slot shows BgSelect.
    void SetSelect(SkinItemUI& item);
    void SetCurrent(SkinItemUI& item);
    void RefreshCoinBuyBtn();
    void RefreshVideoBuyBtn();
    engine::Routine RandomSkinCo(std::vector<engine::Ref<SkinItemUI>> list);
    // A short bright flash over the tile of the skin just unlocked.
    static void FlashUnlocked(SkinItemUI& item);
    // Fits Page1 between the top of PageDown and PageUpY.
    void ResetPagePos();

    // The wait before highlight step k of a run.
    float RandomInterval(int step) const;

    static constexpr int kSlotCount = 12;
    static constexpr int kVideoCoins = 100;

    // authored configuration
    float PageUpY = 512.0f;
    engine::Ref<engine::RectTransform> Page1;
    engine::Ref<engine::RectTransform> PageDown;
    glm::vec2 PageSize{720.0f, 805.0f};
    float PageMarginY = 5.0f;
    engine::Ref<engine::GameObject> TouchMask;
    engine::Ref<engine::Animator> CoinBuyBtnAnim;
    engine::Ref<engine::Animator> VideoBuyBtnAnim;
    engine::Ref<engine::GameObject> CoinBuyBtnMask;
    engine::Ref<engine::GameObject> VideoBuyBtnMask;
    int RandomTurnCount = 12;
    float RandomIntervalStart = 0.1f;  // seconds
    float RandomIntervalEnd = 0.5f;    // seconds
    engine::AnimationCurve RandomIntervalCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // run-time state
    std::vector<engine::Ref<SkinItemUI>> m_list;
    std::vector<engine::Ref<SkinItemUI>> m_listRandom;
    int m_coinBuyCost = 300;
    int m_startSkinId = 0;
    float m_lastCheckVideoTime = -100.0f;  // game seconds
    float m_lastClickSkipTime = -100.0f;   // game seconds

private:
    bool CanCoinBuy() const;
    static bool IsBuyable(const SkinItemUI& item);
    void ShowOnlyRandoming(const std::vector<engine::Ref<SkinItemUI>>& list, const SkinItemUI* item);
    // The slots highlighted one after the other, ending on m_pick.
    std::vector<engine::Ref<SkinItemUI>> HighlightRun() const;
    void FinishBuy(SkinItemUI& item);

    // A paid unlock whose run has not ended; the slot it unlocked; the slot highlighted last.
    bool m_buyPending = false;
    engine::Ref<SkinItemUI> m_pick;
    engine::Ref<SkinItemUI> m_lastPick;
    // The balance the RANDOM button's look was last set for (coins can change while the shop is open).
    int m_coinsShown = -1;
};
