#include "tools/uiart/InterfaceArt.h"

#include <cmath>

#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kShadow{0, 0, 0, 0.22f};

// A glossy round button: a soft shadow, a darker lip at the bottom, the face with a vertical gradient.
void RoundButton(Canvas& c, glm::vec4 top, glm::vec4 bottom, glm::vec4 lip) {
    glm::vec2 m = c.size() * 0.5f;
    float r = c.width() * 0.5f - 4;
    c.Fill(Circle(m + glm::vec2(0, 3), r), kShadow);
    c.Fill(Circle(m + glm::vec2(0, 1), r - 1), lip);
    c.Fill(Circle(m - glm::vec2(0, 2), r - 3), VerticalGradient(top, bottom, m.y - r, m.y + r));
    c.Fill(Arc(m - glm::vec2(0, 2), r - 12, 5, 200, 250), glm::vec4(1, 1, 1, 0.45f));
}

// A pill (rounded to half its height) with a lip, for the big action buttons.
void PillButton(Canvas& c, glm::vec4 top, glm::vec4 bottom, glm::vec4 lip) {
    glm::vec2 m = c.size() * 0.5f;
    glm::vec2 half = m - glm::vec2(4, 6);
    float r = half.y;
    c.Fill(RoundedBox(m + glm::vec2(0, 4), half, r), kShadow);
    c.Fill(RoundedBox(m + glm::vec2(0, 2), half, r), lip);
    c.Fill(RoundedBox(m - glm::vec2(0, 2), half - glm::vec2(0, 2), r - 2),
           VerticalGradient(top, bottom, m.y - half.y, m.y + half.y));
    c.Fill(RoundedBox(m - glm::vec2(0, half.y * 0.45f), glm::vec2(half.x - r * 0.8f, 4), 4), glm::vec4(1, 1, 1, 0.35f));
}

void Coin(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    float r = c.width() * 0.5f - 2;
    c.Fill(Circle(m, r), Hex("#C98A0B"));
    c.Fill(Circle(m - glm::vec2(0, 1.5f), r - 3), RadialGradient(m - glm::vec2(r * 0.3f, r * 0.4f), r * 1.6f,
                                                                 Hex("#FFF1A0"), Hex("#F5B50F")));
    c.Fill(Ring(m - glm::vec2(0, 1.5f), r * 0.68f, 2.5f), Hex("#D9960C"));
    c.Fill(Star(m - glm::vec2(0, 1.5f), r * 0.45f, r * 0.2f), Hex("#E09E0E"));
}

void StarIcon(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f + glm::vec2(0, 2);
    float r = c.width() * 0.5f - 3;
    c.Fill(Offset(Star(m, r, r * 0.48f), 1.5f), Hex("#D98A00"));
    c.Fill(Star(m - glm::vec2(0, 1), r - 2.5f, r * 0.46f), VerticalGradient(Hex("#FFF07A"), Hex("#FFB300"), 0, c.height()));
}

void ShopIcon(Canvas& c) {
    // A shopping bag with a handle.
    c.Fill(RoundedBox({32, 39}, {20, 17}, 5), kWhite);
    c.Fill(Arc({32, 22}, 10, 5, 180, 360), kWhite);
}

void ResetIcon(Canvas& c) {
    // A circular arrow, open at the top right, with its head.
    c.Fill(Arc({32, 33}, 18, 7, -40, 250), kWhite);
    c.Fill(Polygon({{44, 6}, {56, 24}, {36, 25}}), kWhite);
}

void SkipIcon(Canvas& c) {
    c.Fill(Polygon({{10, 14}, {32, 32}, {10, 50}}), kWhite);
    c.Fill(Polygon({{30, 14}, {52, 32}, {30, 50}}), kWhite);
    c.Fill(RoundedBox({55, 32}, {3, 18}, 2), kWhite);
}

void SettingsIcon(Canvas& c) {
    glm::vec2 m{32, 32};
    Distance gear = Circle(m, 18);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 4;
        glm::vec2 d(std::cos(a), std::sin(a));
        gear = Union(gear, Capsule(m + d * 18.0f, m + d * 24.0f, 5));
    }
    c.Fill(Subtract(gear, Circle(m, 8)), kWhite);
}

void SoundIcon(Canvas& c) {
    c.Fill(Polygon({{8, 24}, {18, 24}, {32, 12}, {32, 52}, {18, 40}, {8, 40}}), kWhite);
    c.Fill(Arc({32, 32}, 10, 5, -50, 50), kWhite);
    c.Fill(Arc({32, 32}, 20, 5, -50, 50), kWhite);
}

void VibrationIcon(Canvas& c) {
    c.Fill(Subtract(RoundedBox({32, 32}, {12, 22}, 5), RoundedBox({32, 30}, {7, 14}, 2)), kWhite);
    for (float side : {-1.0f, 1.0f}) {
        float x = 32 + side * 19;
        c.Fill(Capsule({x, 22}, {x + side * 5, 27}, 2), kWhite);
        c.Fill(Capsule({x + side * 5, 27}, {x, 32}, 2), kWhite);
        c.Fill(Capsule({x, 32}, {x + side * 5, 37}, 2), kWhite);
        c.Fill(Capsule({x + side * 5, 37}, {x, 42}, 2), kWhite);
    }
}

void PlayVideoIcon(Canvas& c) {
    c.Fill(Subtract(RoundedBox({32, 32}, {26, 19}, 7), Polygon({{25, 21}, {43, 32}, {25, 43}})), kWhite);
}

void BadgeDot(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    float r = c.width() * 0.5f - 1;
    c.Fill(Circle(m, r), kWhite);
    c.Fill(Circle(m, r - 3), VerticalGradient(Hex("#FF6B6B"), Hex("#E0202A"), 0, c.height()));
}

void ProgressFrame(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    glm::vec2 half = m - glm::vec2(1);
    c.Fill(RoundedBox(m, half, half.y), kWhite);
    c.Fill(RoundedBox(m, half - glm::vec2(4), half.y - 4), Hex("#2B3A55CC"));
}

void ProgressFill(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    glm::vec2 half = m - glm::vec2(1);
    c.Fill(RoundedBox(m, half, half.y),
           HorizontalGradient({Hex("#35D1FF"), Hex("#4BE37A"), Hex("#C6F03C"), Hex("#FFD43B")}, 0, c.width()));
    c.Fill(RoundedBox(m - glm::vec2(0, half.y * 0.4f), glm::vec2(half.x - half.y, 3), 3), glm::vec4(1, 1, 1, 0.4f));
}

void Panel(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    c.Fill(RoundedBox(m + glm::vec2(0, 4), m - glm::vec2(4), 36), glm::vec4(0, 0, 0, 0.18f));
    c.Fill(RoundedBox(m, m - glm::vec2(6), 34), kWhite);
}

void SelectionRing(Canvas& c) {
    glm::vec2 m = c.size() * 0.5f;
    c.Fill(Ring(m, m.x - 7, 10), glm::vec4(0, 0, 0, 0.25f));
    c.Fill(Ring(m, m.x - 8, 9), kWhite);
}

void Finger(Canvas& c) {
    // A pointing hand: index finger up, three folded fingers, thumb, with a dark outline.
    Distance hand = Capsule({40, 18}, {40, 58}, 9);
    hand = Union(hand, RoundedBox({50, 70}, {22, 20}, 12));
    hand = Union(hand, Capsule({28, 70}, {18, 56}, 8));
    c.Fill(Offset(hand, 3), Hex("#27313F"));
    c.Fill(hand, kWhite);
    for (float x : {50.0f, 60.0f})
        c.Fill(Capsule({x, 56}, {x, 64}, 1.5f), Hex("#B9C2CF"));
}

// The slash laid over a switched-off toggle's icon: dark, with a white rim so it reads on any face.
void ToggleSlash(Canvas& c) {
    const glm::vec2 a(18, 18), b(c.width() - 18.0f, c.height() - 18.0f);
    c.Fill(Capsule(a, b, 8), kWhite);
    c.Fill(Capsule(a, b, 5), Hex("#3A4352"));
}

void White(Canvas& c) { c.Fill([](glm::vec2) { return -10.0f; }, kWhite); }

}  // namespace

std::vector<ArtRecipe> InterfaceArt() {
    return {
        {"panel", 96, 96, Panel, {44, 44, 44, 44}},
        {"button_green", 160, 88, [](Canvas& c) { PillButton(c, Hex("#7BE25A"), Hex("#2FB344"), Hex("#1F8A34")); },
         {44, 44, 44, 44}},
        {"button_round", 112, 112, [](Canvas& c) { RoundButton(c, Hex("#FFFFFF"), Hex("#E4E8EE"), Hex("#B7BFCB")); }},
        {"button_round_blue", 112, 112,
         [](Canvas& c) { RoundButton(c, Hex("#5EC2FF"), Hex("#2486E8"), Hex("#1A5FAE")); }},
        {"button_round_off", 112, 112,
         [](Canvas& c) { RoundButton(c, Hex("#AEB6C2"), Hex("#8C96A5"), Hex("#6B7584")); }},
        {"toggle_slash", 96, 96, ToggleSlash},
        {"button_round_orange", 112, 112,
         [](Canvas& c) { RoundButton(c, Hex("#FFC24A"), Hex("#FF8A1F"), Hex("#C45F0C")); }},
        {"coin", 64, 64, Coin},
        {"star", 64, 64, StarIcon},
        {"icon_shop", 64, 64, ShopIcon},
        {"icon_reset", 64, 64, ResetIcon},
        {"icon_skip", 64, 64, SkipIcon},
        {"icon_settings", 64, 64, SettingsIcon},
        {"icon_sound", 64, 64, SoundIcon},
        {"icon_vibration", 64, 64, VibrationIcon},
        {"icon_play_video", 64, 64, PlayVideoIcon},
        {"badge_dot", 28, 28, BadgeDot},
        {"progress_frame", 256, 40, ProgressFrame, {20, 20, 20, 20}},
        {"progress_fill", 256, 32, ProgressFill, {16, 16, 16, 16}},
        {"selection_ring", 128, 128, SelectionRing},
        {"finger", 96, 96, Finger},
        {"white", 8, 8, White},
    };
}

}  // namespace uiart
