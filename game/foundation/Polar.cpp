#include "game/foundation/Polar.h"

#include <cmath>

#include <glm/geometric.hpp>

Polar::Polar(glm::vec2 c, glm::vec2 pt)
    : center(c), radius(glm::distance(c, pt)), angle(std::atan2(pt.y - c.y, pt.x - c.x) * ang) {}

Polar::Polar(glm::vec2 c, float r, float a) : center(c), radius(r), angle(a) {}

glm::vec2 Polar::ToVector2() const {
    return center + radius * glm::vec2(std::cos(angle * rad), std::sin(angle * rad));
}

glm::vec2 Polar::ToVector2Start() const {
    return center + radius * glm::vec2(std::sin(angle * rad), std::cos(angle * rad));
}
