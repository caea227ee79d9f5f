#include "tools/icongen/GameIcon.h"

#include <algorithm>

#include "tools/uiart/Shapes.h"

namespace icongen {

namespace {

using uiart::Canvas;
using uiart::Distance;
using uiart::Hex;

// The layout is drawn in a 256 x 256 space; this maps it onto the canvas.
struct Layout {
    float unit;
    glm::vec2 At(float x, float y) const { return glm::vec2(x, y) * unit; }
    float Len(float v) const { return v * unit; }
};

// The part of `shape` inside `clip`.
Distance Within(Distance shape, Distance clip) {
    return [shape, clip](glm::vec2 p) { return std::max(shape(p), clip(p)); };
}

void Tile(Canvas& c, const Layout& l) {
    c.Fill(uiart::RoundedBox(l.At(128, 134), l.At(118, 116), l.Len(54)), glm::vec4(0, 0, 0, 0.25f));
    c.Fill(uiart::RoundedBox(l.At(128, 128), l.At(118, 118), l.Len(52)),
           uiart::VerticalGradient(Hex("#6FD3FF"), Hex("#2A6FE0"), l.Len(10), l.Len(246)));
    // A soft sheen over the upper half of the tile.
    c.Fill(uiart::RoundedBox(l.At(128, 70), l.At(104, 52), l.Len(44)), glm::vec4(1, 1, 1, 0.12f));
}

void Tray(Canvas& c, const Layout& l) {
    c.Fill(uiart::RoundedBox(l.At(128, 206), l.At(96, 30), l.Len(22)), Hex("#1B4FA8"));
    c.Fill(uiart::RoundedBox(l.At(128, 202), l.At(92, 26), l.Len(20)),
           uiart::VerticalGradient(Hex("#F4F8FF"), Hex("#BFD3EE"), l.Len(176), l.Len(228)));
}

// A glossy ball: a darker rim, a radial body lit from the upper left, a highlight.
void Ball(Canvas& c, const Layout& l, glm::vec2 at, float radius, const char* light, const char* dark) {
    glm::vec2 m = l.At(at.x, at.y);
    float r = l.Len(radius);
    c.Fill(uiart::Circle(m, r), Hex(dark));
    c.Fill(uiart::Circle(m, r - l.Len(2)),
           uiart::RadialGradient(m - glm::vec2(r * 0.35f, r * 0.4f), r * 1.5f, Hex(light), Hex(dark)));
    c.Fill(uiart::Circle(m - glm::vec2(r * 0.38f, r * 0.42f), r * 0.26f), glm::vec4(1, 1, 1, 0.75f));
}

void TrayBalls(Canvas& c, const Layout& l) {
    Ball(c, l, {66, 200}, 20, "#FFE37A", "#E8A10C");
    Ball(c, l, {190, 200}, 20, "#9CF07E", "#2FA83C");
    Ball(c, l, {97, 210}, 17, "#D6A6FF", "#7B3FD1");
    Ball(c, l, {160, 210}, 17, "#FFB27A", "#E0620E");
}

// The magnet tube: a glass capsule from the top of the tile with two balls of
// its kind inside, and the red-and-silver magnet band at its mouth.
void Tube(Canvas& c, const Layout& l) {
    // The tube enters from above the tile, so it is cut to the tile's outline.
    Distance tile = uiart::RoundedBox(l.At(128, 128), l.At(118, 118), l.Len(52));
    Distance glass = Within(uiart::Capsule(l.At(128, 0), l.At(128, 150), l.Len(34)), tile);
    c.Fill(Within(uiart::Offset(glass, l.Len(4)), tile), glm::vec4(0.05f, 0.15f, 0.35f, 0.35f));
    c.Fill(glass, glm::vec4(0.85f, 0.95f, 1.0f, 0.35f));
    Ball(c, l, {128, 72}, 26, "#FF8A8A", "#D81E2C");
    Ball(c, l, {128, 126}, 26, "#FF8A8A", "#D81E2C");
    // The glass in front of the balls: a faint tint and the gloss stripes.
    c.Fill(glass, glm::vec4(1, 1, 1, 0.10f));
    c.Fill(uiart::Capsule(l.At(108, 26), l.At(108, 134), l.Len(6)), glm::vec4(1, 1, 1, 0.55f));
    c.Fill(uiart::Capsule(l.At(150, 40), l.At(150, 80), l.Len(3)), glm::vec4(1, 1, 1, 0.35f));
    // The magnet band.
    glm::vec2 band = l.At(128, 160);
    c.Fill(uiart::RoundedBox(band + l.At(0, 3), l.At(42, 13), l.Len(9)), glm::vec4(0, 0, 0, 0.25f));
    c.Fill(uiart::RoundedBox(band, l.At(42, 13), l.Len(9)),
           uiart::HorizontalGradient({Hex("#E9EEF5"), Hex("#E9EEF5"), Hex("#E5323F"), Hex("#E5323F"),
                                      Hex("#E9EEF5"), Hex("#E9EEF5")},
                                     band.x - l.Len(42), band.x + l.Len(42)));
    c.Fill(uiart::RoundedBox(band - l.At(0, 6), l.At(36, 3), l.Len(3)), glm::vec4(1, 1, 1, 0.5f));
}

}  // namespace

void PaintGameIcon(Canvas& canvas) {
    Layout layout{static_cast<float>(canvas.width()) / 256.0f};
    Tile(canvas, layout);
    Tray(canvas, layout);
    TrayBalls(canvas, layout);
    Tube(canvas, layout);
}

}  // namespace icongen
