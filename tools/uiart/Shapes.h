#pragma once
// Signed distance functions of the shapes the interface art is made of, and
// their combinations. Distances are in pixels, negative inside.

#include <vector>

#include "tools/uiart/Canvas.h"

namespace uiart {

Distance RoundedBox(glm::vec2 center, glm::vec2 halfSize, float radius);
Distance Circle(glm::vec2 center, float radius);
// A band of `thickness` around a circle.
Distance Ring(glm::vec2 center, float radius, float thickness);
Distance Capsule(glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon (points in order).
Distance Polygon(std::vector<glm::vec2> points);
// A regular star with `points` tips, the first pointing up.
Distance Star(glm::vec2 center, float outer, float inner, int points = 5);
// An arc band from angle a0 to a1 (degrees, 0 = right, clockwise on screen as y is down).
Distance Arc(glm::vec2 center, float radius, float thickness, float a0, float a1);

Distance Union(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);
Distance Offset(Distance a, float by);  // grows (by > 0) or shrinks the shape

// A vertical gradient between two colours over [y0, y1].
Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float y0, float y1);
// A horizontal gradient through any number of evenly spaced stops over [x0, x1].
Paint HorizontalGradient(std::vector<glm::vec4> stops, float x0, float x1);
// A radial gradient from the centre colour to the edge colour.
Paint RadialGradient(glm::vec2 center, float radius, glm::vec4 inner, glm::vec4 outer);

// #RRGGBB or #RRGGBBAA.
glm::vec4 Hex(const char* text);

}  // namespace uiart
