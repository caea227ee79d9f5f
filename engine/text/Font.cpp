#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

const char* const kSystemDir = "/usr/share/fonts/truetype/dejavu/";

const char* FileName(FontStyle style) { return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::LogError(std::string("fonts: SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

std::map<std::pair<FontStyle, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<FontStyle, int>, std::weak_ptr<Font>> cache;
    return cache;
}

}  // namespace

std::string Font::FilePath(FontStyle style) {
    std::string name = FileName(style);
    if (auto local = Resources::Resolve("fonts/" + name)) return local->string();
    std::string system = kSystemDir + name;
    return std::filesystem::exists(system) ? system : std::string();
}

std::shared_ptr<Font> Font::Get(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = Cache()[{style, pixelSize}];
    if (auto alive = slot.lock()) return alive;
    if (!EnsureTtf()) return nullptr;
    static bool reported[2] = {false, false};
    std::string path = FilePath(style);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        bool& once = reported[style == FontStyle::Bold ? 1 : 0];
        if (!once)
            Debug::LogError(std::string("fonts: cannot open ") + FileName(style) + " (looked in assets/fonts/ and " +
                            kSystemDir + "); text in this style is not drawn");
        once = true;
        return nullptr;
    }
    std::shared_ptr<Font> made(new Font(font, pixelSize));
    slot = made;
    return made;
}

Font::Font(_TTF_Font* font, int pixelSize)
    : m_font(font),
      m_pixelSize(pixelSize),
      m_lineHeight(static_cast<float>(TTF_FontLineSkip(font))),
      m_ascent(static_cast<float>(TTF_FontAscent(font))) {}

Font::~Font() {
    if (m_font && TTF_WasInit()) TTF_CloseFont(m_font);
}

float Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0.0f;
    std::string line(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(m_font, line.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

TexturePtr Font::RenderLine(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    std::string line(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), "text:" + line);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace engine
