// The GL dialect's reading of GL_VERSION texts and which versions it takes;
// the prefixes are proved by compiling every program on both kinds of
// context in the render tests.
#include "engine/render/GlDialect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::GlDialect;
using engine::GlKind;

// A desktop text opens with its number, while an ES text has it after a prefix that may carry a
// profile suffix, as in "ES-CM 1.1". In the browser's text the first number counts: 3.0, not the
// 2.0 of WebGL.
TEST(GlDialectTest, ReadsKindAndVersionFromTheDriversVersionText) {
    struct Case {
        const char* text;
        GlKind kind;
        int major, minor;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", GlKind::Desktop, 4, 5},
        {"3.3.0 NVIDIA 535.54", GlKind::Desktop, 3, 3},
        {"OpenGL ES 3.2 Mesa 22.3.6", GlKind::Es, 3, 2},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", GlKind::Es, 3, 0},
        {"OpenGL ES-CM 1.1 Mesa 22.3.6", GlKind::Es, 1, 1},
        {"2.1 Mesa 10.0", GlKind::Desktop, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::GlVersion> v = GlDialect::ParseVersion(c.text);
        // Stops before an empty optional is dereferenced below.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->kind, c.kind);
        EXPECT_EQ(v->major, c.major);
        EXPECT_EQ(v->minor, c.minor);
    }
    // A text without both numbers, or with an unknown prefix, gives an empty optional: "4." has no
    // minor version.
    for (const char* bad : {"", "OpenGL ES", "WebGL 2.0", "4", "4.", "OpenGL ES x.y"})
        EXPECT_FALSE(GlDialect::ParseVersion(bad)) << '"' << bad << '"';
}

TEST(GlDialectTest, AcceptsItsOwnKindFromItsLowestVersionOn) {
    struct Case {
        GlKind kind;
        const char* text;
        bool accepted;
    };
    // Desktop starts at 3.3 and ES at 3.0. The major number is compared first, so 4.0 passes
    // although its minor is below 3, and 4.5 is still refused for ES because the kind differs.
    const Case cases[] = {
        {GlKind::Desktop, "3.3 (Core Profile) Mesa", true},  {GlKind::Desktop, "4.0 Mesa", true},
        {GlKind::Desktop, "3.2 Mesa", false},                {GlKind::Desktop, "OpenGL ES 3.2 Mesa", false},
        {GlKind::Es, "OpenGL ES 3.0 (WebGL 2.0)", true},     {GlKind::Es, "OpenGL ES 3.2 Mesa", true},
        {GlKind::Es, "OpenGL ES 2.0 (WebGL 1.0)", false},    {GlKind::Es, "4.5 (Core Profile) Mesa", false},
    };
    // The parse result is dereferenced unchecked, so each text in the table must be one that
    // parses.
    for (const Case& c : cases)
        EXPECT_EQ(GlDialect(c.kind).Accepts(*GlDialect::ParseVersion(c.text)), c.accepted) << c.text;
}
