#pragma once
// Arranges the HUD for the window's shape. The builder lays the HUD out for
// a portrait window; in a window clearly wider than tall the colour buttons
// become a two-column block (three columns for more than six) at the right edge (between the reset button and
// the banner area), the tap prompt takes that place before the first tap,
// the skip button moves beside the reset button and the win texts come down
// over the board; once a popup's card is open they move into the free column
// left of it. The win caption's font is made smaller to fit between the
// corner buttons (or that column) when a long caption would run under them. In a portrait window the colour buttons and the tap prompt
// keep their built distance from the banner area's top, however tall a banner
// makes it, and the colour panel grows upwards to hold a block built in two
// rows. Back in a portrait window every rectangle gets its built
// placement again. The level caption gets the width between the corner
// groups at the top, its font made smaller when a long level number would
// run into the coin counter. The settings switches hang under the settings
// button, or beside it when under it they would reach the banner area (a
// landscape window is too low for the column). It runs every frame, so a resized window is
// re-laid-out.
//
// BoardArea() is the part of the window the board may use, in viewport
// fractions (0..1, origin bottom-left): what the HUD leaves free (under the
// progress bar and the stars when they show).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/playfield/UIButtonConfig.h"

class HudLayout : public engine::Behaviour {
public:
    void LateUpdate() override;

    // Lays the HUD out for its current rectangle now (LateUpdate does it every frame).
    void Apply();
    bool landscape() const { return m_landscape; }
    // (left, bottom, right, top) in viewport fractions.
    glm::vec4 BoardArea() const;
    // Any of the stars under the progress bar is shown.
    bool StarsShown() const;

    // The HUD rectangle is this much wider than tall, or more: the landscape arrangement.
    static constexpr float kLandscapeAspect = 1.2f;

    // The numbers of the arrangement (canvas units); the HUD layout's "arrangement" section.
    struct Arrangement {
        float edge = 24.0f;          // the landscape colour block and tap prompt from the window's right edge
        float panelPadding = 22.0f;  // around the landscape colour-button block
        float gap = 12.0f;           // between the board and what surrounds it
        float captionGap = 20.0f;    // between the level caption and the coin counter
        glm::vec2 skipBesideReset{-196.0f, -180.0f};  // the skip button in a landscape window
        glm::vec2 winTextOverBoard{0.0f, 130.0f};     // the win caption in a landscape window
        glm::vec2 bigStarOverBoard{0.0f, 110.0f};     // the big star in a landscape window
        float winTextBesideCardRise = 50.0f;          // the win caption beside an open card, over the card's middle
        float tapPromptScale = 0.6f;                  // the tap prompt in a landscape window
    };
    Arrangement arrangement;

    // authored configuration
    engine::Ref<engine::RectTransform> ConfigPanel;
    std::vector<UIButtonConfig> ColorPanels;
    engine::Ref<engine::RectTransform> TapToStart;
    engine::Ref<engine::RectTransform> SkipButton;
    engine::Ref<engine::RectTransform> ResetButton;
    engine::Ref<engine::RectTransform> ShopButton;
    engine::Ref<engine::RectTransform> ProgressFrame;
    engine::Ref<engine::RectTransform> Stars;  // the stars under the progress bar; the board keeps below them
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::RectTransform> CoinCounter;
    engine::Ref<engine::RectTransform> WinText;
    engine::Ref<engine::RectTransform> BigStar;
    engine::Ref<engine::RectTransform> Guide;
    engine::Ref<engine::RectTransform> BannerArea;
    engine::Ref<engine::RectTransform> Popup;  // the popup container: the win texts keep clear of its open card
    engine::Ref<engine::RectTransform> SettingToggles;  // the settings group's switch column, hung from the group

private:
    struct Placement {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{0.0f};
        glm::vec3 scale{1.0f};
        bool isButton = false;  // a colour button: only its position changes
    };
    void Remember(const engine::Ref<engine::RectTransform>& rect, bool isButton);
    const Placement& Built(const engine::RectTransform* rect) const;
    glm::vec2 BuiltPosition(const engine::RectTransform* rect) const;
    void RestoreBuilt();
    void ArrangeLandscape();
    void KeepAboveTheBanner();
    // The height the shown colour buttons take as built (two rows for the largest blocks).
    float ActiveButtonsHeight() const;
    // The switch column under the settings group as built, or beside it when under it reaches the banner area.
    void HangSettingToggles();
    // Colour buttons in two columns (grid) or in their built row; the ring and the guide hand follow.
    void ArrangeColorGrid(UIButtonConfig& panel, bool grid);
    // Button j of the landscape block, from the block's centre; `blockSize` gets the block's size.
    glm::vec2 GridPosition(const UIButtonConfig& panel, std::size_t j, glm::vec2* blockSize) const;
    static void Place(engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float scale);
    glm::vec2 HudSize() const;
    void FitLevelCaption(glm::vec2 hudSize);
    // The win caption's width between the corner buttons, or beside an open card in a landscape window.
    void PlaceWinCaption(glm::vec2 hudSize);
    // The open card of a popup, if any.
    engine::RectTransform* OpenCard() const;

    // A caption whose font is made smaller when its text is wider than its room.
    struct FittedCaption {
        int builtSize = 0;
        std::string text;  // the text and width its size was last fitted to: measuring is skipped while both stay
        float width = -1.0f;
    };
    static void FitFont(engine::Text& text, FittedCaption& fitted, float width);

    std::vector<Placement> m_built;
    bool m_remembered = false;
    bool m_landscape = false;
    FittedCaption m_levelCaption;
    FittedCaption m_winCaption;
    float m_builtBannerTop = 0.0f;  // the banner area's height the bottom rectangles were built for
    Placement m_builtToggles;       // the switch column as built (its size is read as it is: rows are added later)
};
