#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::vector<std::uint8_t> checker(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37) % 251);
    return rgba;
}

class SpriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root / "ui");
        ASSERT_TRUE(PngWriter::Write(Texture(3, 2, checker(3, 2)), (m_root / "ui/sprite-file-test.png").string()));
        Resources::SetAssetsRoot(m_root.Path());
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::ResetAssetsRoot();
    }
    test::TempFolder m_root;
};

TEST_F(SpriteFileTest, TheSizeIsKnownAtLoadAndThePixelsAreDecodedWhenFirstRead) {
    SpritePtr sprite = Sprite::Load("ui/sprite-file-test.png");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->rectSize, glm::vec2(3, 2));
    EXPECT_FALSE(sprite->texture->holdsPixels());  // a run that draws nothing never decodes it
    EXPECT_EQ(sprite->texture->pixels(), checker(3, 2));
    sprite->texture->ReleasePixels();  // what a renderer does once it has uploaded them
    EXPECT_FALSE(sprite->texture->holdsPixels());
    EXPECT_EQ(sprite->texture->pixels(), checker(3, 2));
}

TEST_F(SpriteFileTest, AFileThatIsNotAnImageIsRefusedAtLoad) {
    std::ofstream(m_root / "ui/broken.png", std::ios::binary) << "not a png";
    ScopedLogCapture log;
    EXPECT_FALSE(Sprite::Load("ui/broken.png"));
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].message.rfind("ui/broken.png: not a readable image: ", 0), 0u);
}

TEST_F(SpriteFileTest, AFileBrokenOrResizedAfterLoadingLeavesTheSpriteTransparentAndSaysWhy) {
    SpritePtr sprite = Sprite::Load("ui/sprite-file-test.png");
    ASSERT_TRUE(sprite);
    const fs::path file = m_root / "ui/sprite-file-test.png";
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string logged;
    };
    const Case cases[] = {
        {"resized", [&] { PngWriter::Write(Texture(2, 2, checker(2, 2)), file.string()); },
         "ui/sprite-file-test.png: the image is now 2x2, it was 3x2 when loaded"},
        {"broken", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x89PNG garbage"; },
         "ui/sprite-file-test.png: not a readable image: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        sprite->texture->ReleasePixels();
        ScopedLogCapture log;
        EXPECT_EQ(sprite->texture->pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
        ASSERT_EQ(log->Count(LogLevel::Error), 1);
        EXPECT_EQ(log->Entries()[0].message.rfind(c.logged, 0), 0u) << log->Entries()[0].message;
    }
}

}  // namespace
