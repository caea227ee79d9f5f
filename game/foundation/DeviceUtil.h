#pragma once
// Device checks for layout: the notched phone of the banner-safe layout.
// Device information comes from the phone bridge, wired by the application.

#include <functional>

#include "services/DeviceInfo.h"

class DeviceUtil {
public:
    using DeviceSource = std::function<services::DeviceInfo()>;

    // Where the device information comes from; unset, a blank device is seen.
    static void SetDeviceSource(DeviceSource source);
    static services::DeviceInfo Device();

    // Model "iPhone10..." or "iPhone11...", or a screen of exactly 2436 x 1125,
    // 1125 x 2436, 720 x 1560 or 1560 x 720 pixels.
    static bool IsIphoneXDevice();
    static bool IsIphoneXDevice(const services::DeviceInfo& device);
};
