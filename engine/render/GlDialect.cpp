#include "engine/render/GlDialect.h"

#include <cctype>

#include "engine/render/GlApi.h"

namespace engine {
namespace {

constexpr std::string_view kEsMark = "OpenGL ES";

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at `at` (advanced past it), or -1 when there is none.
int read_number(std::string_view text, std::size_t& at) {
    if (at >= text.size() || !is_digit(text[at])) return -1;
    int n = 0;
    for (; at < text.size() && is_digit(text[at]); ++at) n = n * 10 + (text[at] - '0');
    return n;
}

}  // namespace

GlDialect GlDialect::Current() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::optional<GlVersion> version = ParseVersion(text ? text : "");
    return GlDialect(version ? version->kind : GlKind::Desktop);
}

const char* GlDialect::name() const { return m_kind == GlKind::Desktop ? "desktop GL 3.3" : "OpenGL ES 3.0"; }

const char* GlDialect::shaderPrefix() const {
    if (m_kind == GlKind::Desktop) return "#version 330 core\n#line 1\n";
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision mediump sampler2D;\n"
           "#line 1\n";
}

std::optional<GlVersion> GlDialect::ParseVersion(std::string_view text) {
    GlVersion v;
    std::size_t at = 0;
    if (text.substr(0, kEsMark.size()) == kEsMark) {
        v.kind = GlKind::Es;
        at = kEsMark.size();
        while (at < text.size() && !is_digit(text[at])) ++at;  // "OpenGL ES 3.0", "OpenGL ES-CM 1.1"
    }
    v.major = read_number(text, at);
    if (v.major < 0 || at >= text.size() || text[at] != '.') return std::nullopt;
    ++at;
    v.minor = read_number(text, at);
    if (v.minor < 0) return std::nullopt;
    return v;
}

std::optional<GlKind> GlDialect::KindNamed(std::string_view name) {
    if (name == "desktop") return GlKind::Desktop;
    if (name == "es3") return GlKind::Es;
    return std::nullopt;
}

}  // namespace engine
