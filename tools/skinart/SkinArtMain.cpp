// skinart [ASSETS_DIR]: renders every skin picture the game loads by path.
//
//   Skin/Icons/<Object>.png        each skin object (colour buttons), 128 px
//   <pack.packIcon>                each pack's shop icon, 150 px
//   Skin/PeopleSkinUI/SkinNN.png   each skin id's reward picture, 340 px
//   Skin/UI/*.png                  the shop's locked / coming-soon / unlock pictures
//   Parking/img_parking_N_0.png    the parking stub's pictures, N = 0..4
//
// The objects are ray-marched from the same part descriptions the game builds
// its meshes from (SkinConfig.json through the game's content loader).

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/playfield/ContentLibrary.h"
#include "game/foundation/SkinObject.h"
#include "tools/skinart/SkinPictures.h"
#include "tools/skinart/SkinRaytracer.h"

using skinart::Picture;
using skinart::SkinPictures;
using skinart::SkinRaytracer;

namespace {

constexpr int kIconSize = 128;
constexpr int kLargeSize = 200;
constexpr int kPackIconSize = 150;
constexpr int kRewardSize = 340;

bool save(const Picture& pic, const std::filesystem::path& root, const std::string& relative) {
    const std::string path = (root / relative).string();
    if (!pic.SavePng(path)) {
        std::fprintf(stderr, "skinart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The plain look (pack 0): three glossy balls in the first colours.
BallTemplateDefinition plain_ball(glm::vec4 color) {
    BallTemplateDefinition def;
    BallPartDefinition part;
    part.radius = 0.1f;
    part.material = engine::Material::Create("plain", color);
    part.material->specular = 0.7f;
    part.material->shininess = 48.0f;
    def.parts.push_back(part);
    return def;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : SKINART_DEFAULT_ASSETS;
    engine::Resources::SetAssetsRoot(root);
    ContentLibrary content;
    if (!content.Load()) std::fprintf(stderr, "skinart: the content has faults (logged); drawing what loaded\n");
    int written = 0;
    bool ok = true;

    std::map<SkinObject, Picture> large;
    for (const SkinObjectData& data : content.skinObjects) {
        if (!data.skinObjectTemplate) continue;
        Picture icon = SkinRaytracer::Render(*data.skinObjectTemplate, kIconSize);
        if (!data.SkinObjectIcon.empty()) ok &= save(icon, root, data.SkinObjectIcon), ++written;
        large.emplace(data.skinObject, SkinRaytracer::Render(*data.skinObjectTemplate, kLargeSize));
    }

    std::vector<Picture> plain;
    for (glm::vec4 c : {glm::vec4(0.93f, 0.25f, 0.3f, 1), glm::vec4(0.25f, 0.55f, 0.95f, 1),
                        glm::vec4(1.0f, 0.8f, 0.2f, 1), glm::vec4(0.35f, 0.8f, 0.4f, 1),
                        glm::vec4(0.7f, 0.45f, 0.9f, 1), glm::vec4(1.0f, 0.55f, 0.2f, 1)})
        plain.push_back(SkinRaytracer::Render(plain_ball(c), kLargeSize));

    const auto& packs = content.SkinConfig.skinPacks;
    for (std::size_t id = 0; id < packs.size(); ++id) {
        std::vector<const Picture*> objects;
        for (SkinObject object : packs[id].skinsInPack)
            if (auto it = large.find(object); it != large.end()) objects.push_back(&it->second);
        if (objects.empty())
            for (const Picture& ball : plain) objects.push_back(&ball);
        if (!packs[id].packIcon.empty())
            ok &= save(SkinPictures::PackIcon(objects, kPackIconSize), root, packs[id].packIcon), ++written;
        ok &= save(SkinPictures::RewardPicture(objects, kRewardSize), root,
                   fmt::format("Skin/PeopleSkinUI/Skin{0:02d}.png", id));
        ++written;
    }

    ok &= save(SkinPictures::Locked(kPackIconSize), root, "Skin/UI/slot_locked.png");
    ok &= save(SkinPictures::ComingSoon(kPackIconSize), root, "Skin/UI/slot_soon.png");
    ok &= save(SkinPictures::UnlockBurst(240), root, "Skin/UI/unlock_burst.png");
    for (int i = 0; i <= 4; ++i)
        ok &= save(SkinPictures::Parking(i, {480, 320}), root, fmt::format("Parking/img_parking_{0}_0.png", i));
    written += 8;
    std::printf("skinart: %d pictures written under %s\n", written, root.string().c_str());
    return ok ? 0 : 1;
}
