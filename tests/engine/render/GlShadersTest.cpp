// Every shader source of the GL back end, behind each kind's prefix, passes
// the reference GLSL compiler (glslangValidator, package glslang-tools): as
// GLSL 3.30 core and as GLSL ES 3.00, whose rules (no implicit int to float,
// declared precisions, no desktop-only built-ins) a browser holds to while
// Mesa's ES compiler lets some pass. The render tests compile and draw them
// on both kinds of context.
#include "engine/render/GlShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/GlDialect.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace {

using engine::GlDialect;
using engine::GlKind;

// The program on PATH, or empty.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace

TEST(GlShadersTest, EverySourceIsValidGlsl330AndGlslEs300) {
    const std::string validator = on_path("glslangValidator");
    if (validator.empty()) GTEST_SKIP() << "glslangValidator is not installed (scripts/install-deps: glslang-tools)";
    struct Source {
        const char* name;
        const char* stage;  // the validator's file extension
        const char* text;
    };
    namespace glsl = engine::glsl;
    const std::string litTextured = std::string(glsl::kTexturedDefine) + glsl::kLitFragment;
    const Source sources[] = {
        {"lit", "vert", glsl::kLitVertex},         {"lit", "frag", glsl::kLitFragment},
        {"lit-textured", "frag", litTextured.c_str()},
        {"background", "vert", glsl::kBackgroundVertex}, {"background", "frag", glsl::kBackgroundFragment},
        {"present", "vert", glsl::kPresentVertex}, {"present", "frag", glsl::kPresentFragment},
        {"quad", "vert", glsl::kQuadVertex},       {"quad", "frag", glsl::kQuadFragment},
    };
    test::TempFolder folder;
    for (GlKind kind : {GlKind::Desktop, GlKind::Es}) {
        const GlDialect dialect(kind);
        for (const Source& s : sources) {
            const std::string file = (folder / (std::string(s.name) + "." + s.stage)).string();
            std::ofstream(file) << dialect.shaderPrefix() << s.text;
            const test::ProgramResult r = test::RunProgram({validator, file});
            EXPECT_EQ(r.exitCode, 0) << s.name << " " << s.stage << " as " << dialect.name() << ":\n" << r.out << r.err;
        }
    }
}
