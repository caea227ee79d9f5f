#include "tools/uiart/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace uiart {

namespace {
constexpr float kPi = 3.14159265f;
}

Distance RoundedBox(glm::vec2 center, glm::vec2 halfSize, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Distance Circle(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

Distance Ring(glm::vec2 center, float radius, float thickness) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; };
}

Distance Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

Distance Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i];
            glm::vec2 w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Distance Star(glm::vec2 center, float outer, float inner, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

Distance Arc(glm::vec2 center, float radius, float thickness, float a0, float a1) {
    float r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
    glm::vec2 e0 = center + radius * glm::vec2(std::cos(r0), std::sin(r0));
    glm::vec2 e1 = center + radius * glm::vec2(std::cos(r1), std::sin(r1));
    return [=](glm::vec2 p) {
        glm::vec2 d = p - center;
        float a = std::atan2(d.y, d.x);
        float rel = std::fmod(a - r0 + 4 * kPi, 2 * kPi);
        if (rel <= r1 - r0) return std::abs(glm::length(d) - radius) - thickness * 0.5f;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness * 0.5f;
    };
}

Distance Union(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Distance Subtract(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

Distance Offset(Distance a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint HorizontalGradient(std::vector<glm::vec4> stops, float x0, float x1) {
    return [=](glm::vec2 p) {
        float t = std::clamp((p.x - x0) / (x1 - x0), 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
        std::size_t i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
        return glm::mix(stops[i], stops[i + 1], t - static_cast<float>(i));
    };
}

Paint RadialGradient(glm::vec2 center, float radius, glm::vec4 inner, glm::vec4 outer) {
    return [=](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - center) / radius, 0.0f, 1.0f)); };
}

glm::vec4 Hex(const char* text) {
    std::string s(text[0] == '#' ? text + 1 : text);
    if (s.size() == 6) s += "ff";
    unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

}  // namespace uiart
