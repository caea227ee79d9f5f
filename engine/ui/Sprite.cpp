#include "engine/ui/Sprite.h"

#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PngImage.h"

namespace engine {

namespace {

std::mutex cache_mutex;
std::map<std::string, SpritePtr, std::less<>> sprite_cache;

// The image file's pixels, decoded when a renderer first reads them (never
// in a run that draws nothing) and again after it released them; a file
// that can no longer be read or changed its size since leaves the sprite
// transparent, with the reason logged.
Texture::PixelSource decoded_when_read(std::string path, int width, int height) {
    return [path = std::move(path), width, height]() -> std::vector<std::uint8_t> {
        auto bytes = Resources::ReadBytes(path, Resources::kImageExtensions);
        if (!bytes) return {};  // Resources has logged why
        std::string error;
        int w = 0, h = 0;
        auto rgba = PngImage::DecodePixels(*bytes, w, h, error);
        if (!rgba) {
            Debug::LogError(path + ": not a readable image: " + error);
            return {};
        }
        if (w != width || h != height) {
            Debug::LogError(fmt::format("{}: the image is now {}x{}, it was {}x{} when loaded", path, w, h, width, height));
            return {};
        }
        return std::move(*rgba);
    };
}

void read_sidecar(Sprite& sprite, std::string_view path) {
    std::string sidecar = std::string(path);
    if (sidecar.size() > 4 && sidecar.ends_with(".png")) sidecar.resize(sidecar.size() - 4);
    sidecar += ".json";
    if (!Resources::Exists(sidecar)) return;
    auto json = Resources::LoadJson(sidecar);
    if (!json) return;
    ContentErrors errors;
    JsonReader reader(*json, sidecar, errors);
    auto border = reader.FloatArray("border");
    if (border.size() == 4)
        sprite.border = {border[0], border[1], border[2], border[3]};
    else if (reader.Has("border"))
        reader.Error("border", "expected [left, bottom, right, top]");
    auto pivot = reader.FloatArray("pivot");
    if (pivot.size() == 2)
        sprite.pivot = {pivot[0], pivot[1]};
    else if (reader.Has("pivot"))
        reader.Error("pivot", "expected [x, y]");
    errors.LogAll();
}

}  // namespace

SpritePtr Sprite::FromTexture(TexturePtr texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rectSize = {texture->width(), texture->height()};
    sprite->name = name.empty() ? texture->name() : std::move(name);
    sprite->texture = std::move(texture);
    return sprite;
}

SpritePtr Sprite::Load(std::string_view path) {
    {
        std::lock_guard lock(cache_mutex);
        if (auto it = sprite_cache.find(path); it != sprite_cache.end()) return it->second;
    }
    auto bytes = Resources::ReadBytes(path, Resources::kImageExtensions);
    if (!bytes) return nullptr;  // Resources has logged the missing file
    std::string error;
    int width = 0, height = 0;
    if (!PngImage::ReadSize(*bytes, width, height, error)) {
        Debug::LogError(std::string(path) + ": not a readable image: " + error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, decoded_when_read(std::string(path), width, height),
                                             std::string(path));
    SpritePtr sprite = FromTexture(std::move(texture), std::string(path));
    read_sidecar(*sprite, path);
    std::lock_guard lock(cache_mutex);
    sprite_cache.emplace(std::string(path), sprite);
    return sprite;
}

void Sprite::ClearCache() {
    std::lock_guard lock(cache_mutex);
    sprite_cache.clear();
}

glm::vec2 Sprite::UV(glm::vec2 fraction) const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return fraction;
    glm::vec2 px = rectPosition + glm::vec2(fraction.x, 1.0f - fraction.y) * rectSize;
    return px / glm::vec2(texture->width(), texture->height());
}

}  // namespace engine
