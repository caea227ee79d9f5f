#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->rectSize);
}

void Image::Populate(const UIDrawContext& ctx) {
    if (type == Type::Sliced && sprite && sprite->hasBorder()) return PopulateSliced(ctx);
    if (type != Type::Filled) return PopulateSimple(ctx, {0, 0}, {1, 1});
    if (m_fillAmount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == Right) return PopulateSimple(ctx, {1 - m_fillAmount, 0}, {1, 1});
            return PopulateSimple(ctx, {0, 0}, {m_fillAmount, 1});
        case FillMethod::Vertical:
            if (fillOrigin == Top) return PopulateSimple(ctx, {0, 1 - m_fillAmount}, {1, 1});
            return PopulateSimple(ctx, {0, 0}, {1, m_fillAmount});
        case FillMethod::Radial360:
            return PopulateRadial(ctx);
    }
}

// A quad whose corners are fractions of the rectangle (y up); the texture
// coordinates follow the same fractions of the sprite.
void Image::AddFractionQuad(const UIDrawContext& ctx, const glm::vec2 (&fractions)[4]) const {
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = ctx.rect.min() + fractions[i] * ctx.rect.size();
        uvs[i] = sprite ? sprite->UV(fractions[i]) : glm::vec2(fractions[i].x, 1.0f - fractions[i].y);
    }
    ctx.AddQuad(corners, uvs, sprite ? sprite->texture : nullptr, ctx.color);
}

void Image::PopulateSimple(const UIDrawContext& ctx, glm::vec2 f0, glm::vec2 f1) const {
    AddFractionQuad(ctx, {{f0.x, f0.y}, {f1.x, f0.y}, {f1.x, f1.y}, {f0.x, f1.y}});
}

void Image::PopulateSliced(const UIDrawContext& ctx) const {
    const UIRect& r = ctx.rect;
    glm::vec2 spriteSize = sprite->rectSize;
    // Borders keep their pixel size in canvas units, shrunk evenly when the rectangle is smaller.
    float bl = sprite->border.x, bb = sprite->border.y, br = sprite->border.z, bt = sprite->border.w;
    float sx = (bl + br) > r.width && (bl + br) > 0 ? r.width / (bl + br) : 1.0f;
    float sy = (bb + bt) > r.height && (bb + bt) > 0 ? r.height / (bb + bt) : 1.0f;
    float xs[4] = {r.x, r.x + bl * sx, r.x + r.width - br * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + bb * sy, r.y + r.height - bt * sy, r.y + r.height};
    float us[4] = {0, bl / spriteSize.x, 1 - br / spriteSize.x, 1};
    float vs[4] = {0, bb / spriteSize.y, 1 - bt / spriteSize.y, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            glm::vec2 corners[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
            glm::vec2 uvs[4] = {sprite->UV({us[i], vs[j]}), sprite->UV({us[i + 1], vs[j]}),
                                sprite->UV({us[i + 1], vs[j + 1]}), sprite->UV({us[i], vs[j + 1]})};
            ctx.AddQuad(corners, uvs, sprite->texture, ctx.color);
        }
    }
}

// A fan from the centre sweeping fillAmount x 360 degrees from the origin's
// side, cut along the rectangle's border; each slice is a quad with two equal
// corners (a triangle).
void Image::PopulateRadial(const UIDrawContext& ctx) const {
    const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = m_fillAmount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The square's corners lie at 45 + 90k degrees; a slice must not span one.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float rel = corner - start;
        if ((sweep < 0 && rel < 0 && rel > sweep) || (sweep > 0 && rel > 0 && rel < sweep)) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    if (sweep < 0)
        std::sort(angles.begin() + 1, angles.end() - 1, std::greater<>());
    else
        std::sort(angles.begin() + 1, angles.end() - 1);
    auto onBorder = [](float degrees) {
        float rad = degrees * 0.017453292f;
        glm::vec2 d(std::cos(rad), std::sin(rad));
        float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return glm::vec2(0.5f) + d * t;
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 a = onBorder(angles[i]);
        glm::vec2 b = onBorder(angles[i + 1]);
        AddFractionQuad(ctx, {{0.5f, 0.5f}, a, b, b});
    }
}

}  // namespace engine
