#include "game/foundation/DeviceUtil.h"

#include <string_view>
#include <utility>

namespace {
DeviceUtil::DeviceSource& source() {
    static DeviceUtil::DeviceSource s;
    return s;
}
}  // namespace

void DeviceUtil::SetDeviceSource(DeviceSource s) { source() = std::move(s); }

services::DeviceInfo DeviceUtil::Device() { return source() ? source()() : services::DeviceInfo{}; }

bool DeviceUtil::IsIphoneXDevice() { return IsIphoneXDevice(Device()); }

bool DeviceUtil::IsIphoneXDevice(const services::DeviceInfo& device) {
    const std::string_view model = device.model;
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) return true;
    const int w = device.screen.x;
    const int h = device.screen.y;
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) || (w == 1560 && h == 720);
}
