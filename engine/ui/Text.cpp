#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextOutline.h"
#include "engine/render/TextRasterizer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

int pixel_size(int fontSize, float scale) { return std::max(1, static_cast<int>(std::lround(fontSize * scale))); }

float measure_pixels(std::string_view s, int pixelSize, bool bold) {
    int w = 0, h = 0;
    if (s.empty() || !TextRasterizer::Measure(std::string(s), pixelSize, bold, w, h)) return 0.0f;
    return static_cast<float>(w);
}

}  // namespace

float Text::CanvasScale() const {
    Canvas* canvas = nullptr;
    for (const GameObject* go = &gameObject(); go; go = go->parentObject())
        if (auto* c = go->GetComponent<Canvas>()) canvas = c;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::preferredWidth() const {
    float scale = CanvasScale();
    int px = pixel_size(fontSize, scale);
    bool bold = fontStyle == FontStyle::Bold;
    float widest = 0.0f;
    for (const TextLine& line : TextLayout::Wrap(text, 0.0f, [&](std::string_view s) { return measure_pixels(s, px, bold); }))
        widest = std::max(widest, line.width);
    return widest / scale;
}

float Text::preferredHeight() const {
    float scale = CanvasScale();
    int lineHeight = TextRasterizer::LineHeight(pixel_size(fontSize, scale), fontStyle == FontStyle::Bold);
    auto lines = TextLayout::Wrap(text, 0.0f, [](std::string_view) { return 0.0f; });
    return static_cast<float>(lines.size()) * static_cast<float>(lineHeight) * lineSpacing / scale;
}

void Text::Rebuild(float scale, float wrapWidthPixels) {
    int pixelSize = pixel_size(fontSize, scale);
    if (m_builtText == text && m_builtPixelSize == pixelSize && m_builtStyle == fontStyle &&
        m_builtWrap == wrapWidthPixels && !m_lines.empty())
        return;
    m_lines.clear();
    m_outlineBaked = false;
    m_builtText = text;
    m_builtPixelSize = pixelSize;
    m_builtStyle = fontStyle;
    m_builtWrap = wrapWidthPixels;
    m_builtScale = scale;
    bool bold = fontStyle == FontStyle::Bold;
    m_lineHeightPixels = static_cast<float>(TextRasterizer::LineHeight(pixelSize, bold));
    if (m_lineHeightPixels <= 0) return;  // no font: the rasteriser has said so
    auto measure = [&](std::string_view s) { return measure_pixels(s, pixelSize, bold); };
    for (TextLine& line : TextLayout::Wrap(text, wrapWidthPixels, measure))
        m_lines.push_back({TextRasterizer::Rasterize(line.text, pixelSize, bold), nullptr, line.width});
}

void Text::BakeOutline(glm::vec3 fill) {
    if (m_outlineBaked && m_bakedFill == fill && m_bakedOutline.color == outline.color &&
        m_bakedOutline.distance == outline.distance)
        return;
    // The eight copies around the text, in pixels (y down in the texture).
    const glm::vec2 d = glm::abs(outline.distance) * m_builtScale;
    const glm::vec2 offsets[8] = {{d.x, 0},  {-d.x, 0},    {0, -d.y},   {0, d.y},
                                  {d.x, -d.y}, {-d.x, -d.y}, {d.x, d.y}, {-d.x, d.y}};
    m_outlinePadding = TextOutline::Padding(offsets);
    for (RenderedLine& line : m_lines)
        line.outlined = line.texture ? TextOutline::Bake(*line.texture, offsets, fill, outline.color) : nullptr;
    m_outlineBaked = true;
    m_bakedFill = fill;
    m_bakedOutline = outline;
}

void Text::Populate(const UIDrawContext& ctx) {
    if (text.empty() || !ctx.rasterizeText) return;
    float scale = ctx.canvasScale > 0 ? ctx.canvasScale : 1.0f;
    float wrap = horizontalOverflow == Overflow::Wrap ? std::floor(ctx.rect.width * scale) : 0.0f;
    Rebuild(scale, std::max(wrap, horizontalOverflow == Overflow::Wrap ? 1.0f : 0.0f));
    if (m_lines.empty()) return;
    float alpha = ctx.color.a;
    if (shadow.enabled)
        DrawLines(ctx, shadow.distance, {glm::vec3(shadow.color), shadow.color.a * alpha}, false);
    if (outline.enabled) {
        BakeOutline(glm::vec3(ctx.color));
        DrawLines(ctx, {0, 0}, {1, 1, 1, alpha}, true);
    } else {
        DrawLines(ctx, {0, 0}, ctx.color, false);
    }
}

void Text::DrawLines(const UIDrawContext& ctx, glm::vec2 offset, glm::vec4 color, bool outlined) const {
    const UIRect& r = ctx.rect;
    float scale = m_builtScale;
    float lineStep = m_lineHeightPixels * lineSpacing / scale;
    float blockHeight = lineStep * static_cast<float>(m_lines.size());
    int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height * 0.5f + blockHeight * 0.5f : r.y + blockHeight;
    for (const RenderedLine& line : m_lines) {
        if (line.texture) {
            float w = static_cast<float>(line.texture->width()) / scale;
            float h = static_cast<float>(line.texture->height()) / scale;
            float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
            glm::vec2 min(x + offset.x, top - h + offset.y);
            glm::vec2 max = min + glm::vec2(w, h);
            const TexturePtr& texture = outlined && line.outlined ? line.outlined : line.texture;
            if (texture == line.outlined) {
                const glm::vec2 pad = glm::vec2(m_outlinePadding) / scale;
                min -= pad;
                max += pad;
            }
            glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
            glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            ctx.AddQuad(corners, uvs, texture, color);
        }
        top -= lineStep;
    }
}

}  // namespace engine
