#include "engine/render/TextRasterizer.h"

#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MediaCalls.h"  // last: SDL and SDL_ttf calls by name

namespace engine {
namespace {

constexpr std::size_t kMaxCachedTexts = 1024;

struct FontKey {
    int size;
    bool bold;
    bool operator<(const FontKey& o) const { return std::tie(size, bold) < std::tie(o.size, o.bold); }
};

struct RasterState {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool enabled = true;
    bool ttfReady = false;
    bool ttfFailed = false;
    std::map<FontKey, TTF_Font*> fonts;
    std::map<std::string, bool> reportedPaths;
    std::unordered_map<std::string, TexturePtr> texts;

    ~RasterState() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
    }
};

RasterState& state() {
    static RasterState s;
    return s;
}

TTF_Font* font_of_size(int size, bool bold) {
    auto& s = state();
    if (!s.enabled) return nullptr;
    if (!s.ttfReady && !s.ttfFailed) {
        if (std::string library; !media::Load(media::Library::Ttf, &library)) {
            s.ttfFailed = true;
            Debug::LogError("Text: " + library);
        } else if (TTF_Init() != 0) {
            s.ttfFailed = true;
            Debug::LogError(fmt::format("Text: cannot start SDL_ttf: {}", TTF_GetError()));
        } else {
            s.ttfReady = true;
        }
    }
    if (!s.ttfReady) return nullptr;
    FontKey key{size, bold};
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    const std::string& path = bold ? s.boldPath : s.regularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !s.reportedPaths[path]) {
        s.reportedPaths[path] = true;
        Debug::LogError(fmt::format("Text: cannot open font {} (install fonts-dejavu-core): {}", path, TTF_GetError()));
    }
    s.fonts[key] = font;
    return font;
}

TexturePtr surface_to_texture(SDL_Surface* surface, const std::string& name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        auto* out = pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4;
        for (int x = 0; x < rgba->w; ++x) {
            out[x * 4 + 0] = 255;
            out[x * 4 + 1] = 255;
            out[x * 4 + 2] = 255;
            out[x * 4 + 3] = row[x * 4 + 3];
        }
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), name);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

TexturePtr TextRasterizer::Rasterize(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    auto& s = state();
    std::string key = fmt::format("{}|{}|{}", pixelSize, bold ? 1 : 0, text);
    if (auto it = s.texts.find(key); it != s.texts.end()) return it->second;
    TTF_Font* font = font_of_size(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (!surface) {
        Debug::LogError(fmt::format("Text: cannot rasterise \"{}\": {}", text, TTF_GetError()));
        return nullptr;
    }
    TexturePtr texture = surface_to_texture(surface, "text:" + text);
    SDL_FreeSurface(surface);
    if (s.texts.size() >= kMaxCachedTexts) s.texts.clear();  // a run of ever-new texts must not grow without end
    s.texts[key] = texture;
    return texture;
}

int TextRasterizer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = font_of_size(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

bool TextRasterizer::Measure(const std::string& text, int pixelSize, bool bold, int& width, int& height) {
    TTF_Font* font = font_of_size(pixelSize, bold);
    width = height = 0;
    if (!font) return false;
    return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
}

void TextRasterizer::SetFontPaths(std::string regular, std::string bold) {
    auto& s = state();
    for (auto& [key, font] : s.fonts)
        if (font) TTF_CloseFont(font);
    s.fonts.clear();
    s.texts.clear();
    s.regularPath = std::move(regular);
    s.boldPath = std::move(bold);
}

void TextRasterizer::SetEnabled(bool on) { state().enabled = on; }

int TextRasterizer::cacheSize() { return static_cast<int>(state().texts.size()); }

void TextRasterizer::ClearCache() { state().texts.clear(); }

}  // namespace engine
