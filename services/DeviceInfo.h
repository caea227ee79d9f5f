#pragma once
// What the phone tells about itself: platform, model, screen, safe area,
// display scale and locale. Filled from the "device" configuration section.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace services {

enum class DevicePlatform { Android, IOS, Desktop };

struct DeviceInfo {
    DevicePlatform platform = DevicePlatform::Android;
    std::string model;
    glm::ivec2 screen{0, 0};        // pixels, width and height
    glm::vec4 safeArea{0, 0, 0, 0};  // pixels: x, y, width, height
    float displayScale = 1.0f;      // pixels per density-independent point
    std::string country;            // ISO 3166 two letters as the locale gives it ("US")
    std::string language;           // ISO 639 ("en")
    std::string packageId;          // the application's package identifier
};

}  // namespace services
