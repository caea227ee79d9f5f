#pragma once
// The differences between the two kinds of GL context the renderer runs on,
// kept in this one place: desktop OpenGL 3.3 core (GLSL 3.30) and OpenGL ES
// 3.0, which is what WebGL 2 is (GLSL ES 3.00). The shader sources carry no
// #version line; every program gets the prefix of the current context's kind.
// Everything else the GL back end does lies in what both kinds share: sized
// internal formats (RGBA8, DEPTH24_STENCIL8), RGBA/UNSIGNED_BYTE uploads and
// read-backs, buffer objects only (no client-side arrays), triangles only,
// the multisampled frame resolved by a blit of equal rectangles between equal
// formats, no polygon modes, texture swizzles or border clamping.

#include <optional>
#include <string_view>

namespace engine {

enum class GlKind { Desktop, Es };

// The kind a window asks for unless told otherwise: ES in the browser, where
// it is the only kind, desktop GL elsewhere.
#ifdef __EMSCRIPTEN__
inline constexpr GlKind kDefaultGlKind = GlKind::Es;
#else
inline constexpr GlKind kDefaultGlKind = GlKind::Desktop;
#endif

// A context's kind and version as its GL_VERSION string gives them.
struct GlVersion {
    GlKind kind = GlKind::Desktop;
    int major = 0;
    int minor = 0;
    bool AtLeast(int wantMajor, int wantMinor) const {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }
};

class GlDialect {
public:
    explicit GlDialect(GlKind kind) : m_kind(kind) {}
    // The dialect of the context current on this thread (desktop when GL_VERSION cannot be read).
    static GlDialect Current();

    GlKind kind() const { return m_kind; }
    // "desktop GL 3.3" or "OpenGL ES 3.0": what the renderer needs of a context of this kind.
    const char* name() const;
    // Whether a context of this version does: the same kind, 3.3 or later on
    // the desktop, 3.0 or later on ES.
    bool Accepts(const GlVersion& version) const {
        return version.kind == m_kind && version.AtLeast(3, m_kind == GlKind::Desktop ? 3 : 0);
    }
    // What goes before every shader source: the #version line, on ES the
    // default precisions (highp floats and ints, which ES 3.0 guarantees in
    // fragment shaders), then `#line 1` so errors name the source's own lines.
    const char* shaderPrefix() const;

    // "4.6 (Core Profile) Mesa 23.0", "OpenGL ES 3.2 Mesa 23.0",
    // "OpenGL ES 3.0 (WebGL 2.0 ...)"; nothing for a text with no version.
    static std::optional<GlVersion> ParseVersion(std::string_view glVersion);
    // "desktop" or "es3" (as HOMEWARD_GL and the like spell them); nothing for other names.
    static std::optional<GlKind> KindNamed(std::string_view name);

private:
    GlKind m_kind;
};

}  // namespace engine
