#pragma once
// Shader sources of the GL back end, one text for desktop GLSL 3.30 core and
// GLSL ES 3.00 (WebGL 2). They carry no #version line: GlProgram puts the
// GlDialect prefix of the current context in front (version, precisions).
// What they use is in both: gl_VertexID, integer bit operations,
// layout(location) on vertex inputs, one fragment output, texture().

namespace engine::glsl {

// Lit meshes, instanced: soft wrapped lambert, hemisphere ambient, Blinn
// highlight and a rim light at grazing angles. The fragment source is built
// twice: plain, and with kTexturedDefine in front for textured materials. A
// software driver runs both sides of a branch on every pixel, so a texture
// fetch behind a uniform switch would cost every plain-coloured pixel too.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = iNormal * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
uniform vec3 uEmission;
out vec4 oColor;
void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    if (uUnlit == 1) { oColor = vec4(base.rgb + uEmission, base.a); return; }
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 V = normalize(uCamPos - vWorld);
    vec3 L = -uLightDir;
    float ndl = dot(N, L);
    float diffuse = max(ndl, 0.0) * 0.75 + (ndl * 0.5 + 0.5) * 0.25;
    vec3 ambient = mix(uGround, uSky, N.y * 0.5 + 0.5);
    vec3 H = normalize(L + V);
    float spec = pow(max(dot(N, H), 0.0), uShininess) * uSpecular * smoothstep(0.0, 0.15, ndl);
    float rim = pow(1.0 - max(dot(N, V), 0.0), 3.0) * uRim;
    vec3 c = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * spec
           + rim * mix(uSky, vec3(1.0), 0.6) + uEmission;
    oColor = vec4(c, base.a);
}
)";

inline constexpr const char* kTexturedDefine = "#define TEXTURED\n";

// The vertical background gradient: one triangle over the whole target.
inline constexpr const char* kBackgroundVertex = R"(
out float vY;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vY = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBackgroundFragment = R"(
in float vY;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 oColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vY, 0.0, 1.0));
    oColor = mix(uBottom, uTop, t);
}
)";

// The finished frame target copied to the window.
inline constexpr const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
out vec4 oColor;
void main() { oColor = texture(uFrame, vUv); }
)";

// Coloured, optionally textured quads: sprites, texts, particles, shadow
// blobs in the world and the UI on screen. aMode: 0 textured or plain,
// 1 soft shadow disc, 2 round particle dot.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (vMode < 0.5) {
        if (uHasTex == 1) c *= texture(uTex, vUv);
    } else {
        float d = length(vUv * 2.0 - 1.0);
        float a = vMode < 1.5 ? pow(clamp(1.0 - d, 0.0, 1.0), 1.6) : 1.0 - smoothstep(0.75, 1.0, d);
        c.a *= a;
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

}  // namespace engine::glsl
