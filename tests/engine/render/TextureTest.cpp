#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Texture;

// A texture whose 2x1 pixels come from a source that counts its calls.
struct Sourced {
    int calls = 0;
    std::vector<std::uint8_t> made{1, 2, 3, 4, 5, 6, 7, 8};
    Texture texture{2, 1, Texture::PixelSource([this] {
                        ++calls;
                        return made;
                    }),
                    "sourced"};
};

TEST(TextureTest, PixelsFromASourceAreMadeOnTheFirstReadAndAgainAfterARelease) {
    Sourced s;
    EXPECT_EQ(s.texture.width(), 2);
    EXPECT_FALSE(s.texture.holdsPixels());
    EXPECT_EQ(s.calls, 0);
    EXPECT_EQ(s.texture.pixels(), s.made);
    EXPECT_EQ(s.texture.pixels(), s.made);
    EXPECT_EQ(s.calls, 1);

    const std::uint64_t version = s.texture.version();
    s.texture.ReleasePixels();
    EXPECT_FALSE(s.texture.holdsPixels());
    EXPECT_EQ(s.texture.version(), version);  // nothing to upload again while the renderer keeps its copy
    EXPECT_EQ(s.texture.pixels(), s.made);
    EXPECT_EQ(s.calls, 2);
}

TEST(TextureTest, ASourceThatMakesTooFewBytesLeavesTheRestTransparent) {
    Sourced s;
    s.made = {9, 9, 9, 9};
    EXPECT_EQ(s.texture.pixels(), (std::vector<std::uint8_t>{9, 9, 9, 9, 0, 0, 0, 0}));
    s.made.clear();  // a file that can no longer be read
    s.texture.ReleasePixels();
    EXPECT_EQ(s.texture.pixels(), std::vector<std::uint8_t>(8, 0));
}

TEST(TextureTest, PixelsWithoutASourceAreKeptThroughARelease) {
    Texture plain(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    plain.ReleasePixels();
    EXPECT_EQ(plain.pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));

    Sourced s;  // pixels set by hand replace the source for good
    s.texture.SetPixels(1, 1, {5, 6, 7, 8});
    s.texture.ReleasePixels();
    EXPECT_EQ(s.texture.pixels(), (std::vector<std::uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(s.calls, 0);
}

}  // namespace
