#include "tools/skinart/SkinPictures.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace skinart {

namespace {

float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float rounded_box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

glm::vec4 solid(glm::vec3 c, float a = 1.0f) { return glm::vec4(c, a); }

auto radial(glm::vec2 c, float r, glm::vec4 inner, glm::vec4 outer) {
    return [=](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - c) / r, 0.0f, 1.0f)); };
}

void soft_shadow(Picture& pic, glm::vec2 c, glm::vec2 radii, float alpha) {
    pic.Fill([&](glm::vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * std::min(radii.x, radii.y); },
             [&](glm::vec2 p) {
                 const float k = std::clamp(1.0f - glm::length((p - c) / radii), 0.0f, 1.0f);
                 return glm::vec4(0.1f, 0.12f, 0.2f, alpha * k);
             });
}

}  // namespace

Picture SkinPictures::PackIcon(const std::vector<const Picture*>& objects, int size) {
    Picture pic(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    pic.Fill([&](glm::vec2 p) { return circle(p, c, s * 0.47f); },
             radial(c - glm::vec2(0, s * 0.15f), s * 0.6f, solid({1.0f, 0.97f, 0.88f}), solid({0.96f, 0.86f, 0.68f})));
    if (objects.empty()) return pic;
    soft_shadow(pic, c + glm::vec2(0, s * 0.3f), {s * 0.34f, s * 0.07f}, 0.35f);
    const float big = s * 0.62f, small = s * 0.46f;
    if (objects.size() >= 3) pic.Draw(*objects[2], c + glm::vec2(s * 0.2f, -s * 0.1f), small);
    if (objects.size() >= 2) pic.Draw(*objects[1], c + glm::vec2(-s * 0.2f, -s * 0.1f), small);
    pic.Draw(*objects[0], c + glm::vec2(0, s * 0.08f), big);
    return pic;
}

Picture SkinPictures::RewardPicture(const std::vector<const Picture*>& objects, int size) {
    Picture pic(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    pic.Fill([&](glm::vec2 p) { return circle(p, c, s * 0.48f); },
             radial(c, s * 0.48f, glm::vec4(1.0f, 0.96f, 0.7f, 1.0f), glm::vec4(1.0f, 0.78f, 0.35f, 1.0f)));
    pic.Fill([&](glm::vec2 p) { return circle(p, c, s * 0.44f); },
             radial(c - glm::vec2(0, s * 0.1f), s * 0.5f, solid({1.0f, 1.0f, 0.97f}), solid({0.99f, 0.9f, 0.7f})));
    if (objects.empty()) return pic;
    const std::size_t ring = std::min<std::size_t>(objects.size() - 1, 7);
    // The ring behind, top ones first, then the first object in front.
    std::vector<std::pair<glm::vec2, const Picture*>> placed;
    for (std::size_t i = 0; i < ring; ++i) {
        const float a = -glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(ring);
        placed.emplace_back(c + glm::vec2(std::cos(a), std::sin(a)) * (s * 0.29f), objects[i + 1]);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
    for (const auto& [at, object] : placed) pic.Draw(*object, at, s * 0.27f);
    soft_shadow(pic, c + glm::vec2(0, s * 0.17f), {s * 0.2f, s * 0.05f}, 0.3f);
    pic.Draw(*objects[0], c, s * 0.42f);
    return pic;
}

Picture SkinPictures::Locked(int size) {
    Picture pic(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    const glm::vec3 steel(0.55f, 0.6f, 0.7f);
    // Shackle, then body with a keyhole.
    pic.Fill([&](glm::vec2 p) {
                 const float ring = std::fabs(circle(p, c - glm::vec2(0, s * 0.1f), s * 0.17f)) - s * 0.045f;
                 return std::max(ring, p.y - (c.y - s * 0.02f));
             },
             [&](glm::vec2) { return solid(steel * 0.9f); });
    pic.Fill([&](glm::vec2 p) { return rounded_box(p, c + glm::vec2(0, s * 0.13f), {s * 0.26f, s * 0.2f}, s * 0.06f); },
             [&](glm::vec2 p) {
                 const float k = std::clamp((p.y - (c.y - s * 0.07f)) / (s * 0.4f), 0.0f, 1.0f);
                 return solid(glm::mix(steel * 1.15f, steel * 0.8f, k));
             });
    pic.Fill([&](glm::vec2 p) {
                 return std::min(circle(p, c + glm::vec2(0, s * 0.1f), s * 0.05f),
                                 capsule(p, c + glm::vec2(0, s * 0.1f), c + glm::vec2(0, s * 0.2f), s * 0.022f));
             },
             [&](glm::vec2) { return solid({0.25f, 0.28f, 0.36f}); });
    return pic;
}

Picture SkinPictures::ComingSoon(int size) {
    Picture pic(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    pic.Fill([&](glm::vec2 p) { return circle(p, c, s * 0.4f); },
             radial(c - glm::vec2(0, s * 0.12f), s * 0.5f, solid({0.8f, 0.86f, 0.95f}), solid({0.6f, 0.68f, 0.82f})));
    // A question mark: an open arc, a stem and a dot.
    const glm::vec3 ink(1.0f);
    pic.Fill([&](glm::vec2 p) {
                 const glm::vec2 a = c - glm::vec2(0, s * 0.1f);
                 const float arc = std::fabs(circle(p, a, s * 0.13f)) - s * 0.05f;
                 const float cut = (p.y > a.y && p.x < c.x) ? s : -s;  // leave the lower left open
                 const float stem = capsule(p, c + glm::vec2(0, s * 0.03f), c + glm::vec2(0, s * 0.1f), s * 0.05f);
                 return std::min(std::max(arc, cut), stem);
             },
             [&](glm::vec2) { return solid(ink); });
    pic.Fill([&](glm::vec2 p) { return circle(p, c + glm::vec2(0, s * 0.23f), s * 0.055f); },
             [&](glm::vec2) { return solid(ink); });
    return pic;
}

Picture SkinPictures::UnlockBurst(int size) {
    Picture pic(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    pic.Fill([&](glm::vec2 p) { return circle(p, c, s * 0.48f); },
             [&](glm::vec2 p) {
                 const glm::vec2 d = p - c;
                 const float a = std::atan2(d.y, d.x);
                 const float r = glm::length(d) / (s * 0.48f);
                 const float rays = 0.5f + 0.5f * std::cos(a * 12.0f);
                 const float alpha = std::clamp((1.0f - r) * (0.35f + 0.65f * rays * rays), 0.0f, 1.0f);
                 return glm::vec4(1.0f, 0.88f, 0.35f, alpha);
             });
    return pic;
}

Picture SkinPictures::Parking(int index, glm::ivec2 size) {
    static const glm::vec3 kBays[] = {{0.36f, 0.62f, 0.95f}, {0.95f, 0.45f, 0.4f}, {0.4f, 0.8f, 0.5f},
                                      {0.98f, 0.75f, 0.3f}, {0.7f, 0.5f, 0.9f}};
    Picture pic(size.x, size.y);
    const glm::vec2 s(size);
    const glm::vec3 bay = kBays[std::clamp(index, 0, 4)];
    pic.Fill([&](glm::vec2 p) { return rounded_box(p, s * 0.5f, s * 0.5f - 4.0f, s.x * 0.08f); },
             [&](glm::vec2 p) { return solid(glm::mix(glm::vec3(0.42f, 0.46f, 0.55f), glm::vec3(0.3f, 0.33f, 0.4f), p.y / s.y)); });
    for (int i = 0; i < 4; ++i) {
        const float x = s.x * (0.2f + 0.2f * static_cast<float>(i));
        pic.Fill([&](glm::vec2 p) { return capsule(p, {x, s.y * 0.2f}, {x, s.y * 0.8f}, s.x * 0.012f); },
                 [&](glm::vec2) { return solid({0.95f, 0.95f, 0.95f}); });
    }
    pic.Fill([&](glm::vec2 p) { return rounded_box(p, {s.x * 0.5f, s.y * 0.5f}, {s.x * 0.07f, s.y * 0.22f}, s.x * 0.04f); },
             [&](glm::vec2) { return solid(bay); });
    return pic;
}

}  // namespace skinart
