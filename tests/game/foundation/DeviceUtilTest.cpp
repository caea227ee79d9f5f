// Device checks by model name and screen size.

#include <gtest/gtest.h>

#include "game/foundation/CUtils.h"
#include "game/foundation/DeviceUtil.h"

namespace {

services::DeviceInfo device(const char* model, int w, int h) {
    services::DeviceInfo d;
    d.model = model;
    d.screen = {w, h};
    return d;
}

TEST(DeviceUtilTest, NotchedPhoneByModelOrScreen) {
    struct Case {
        const char* model;
        int w, h;
        bool expected;
    };
    for (const Case& c : {Case{"iPhone10,3", 0, 0, true}, Case{"iPhone11,8", 828, 1792, true},
                          Case{"iPhone12,1", 828, 1792, false}, Case{"Pixel 7", 1125, 2436, true},
                          Case{"Pixel 7", 2436, 1125, true}, Case{"Pixel 7", 720, 1560, true},
                          Case{"Pixel 7", 1560, 720, true}, Case{"Pixel 7", 1080, 2400, false},
                          Case{"iphone10", 0, 0, false}}) {
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(device(c.model, c.w, c.h)), c.expected) << c.model << ' ' << c.w;
    }
}

TEST(DeviceUtilTest, IpadByTrimmedLowerCaseModel) {
    EXPECT_TRUE(CUtils::IsIpad(device("  iPad8,1 ", 0, 0)));
    EXPECT_TRUE(CUtils::IsIpad(device("IPAD", 0, 0)));
    EXPECT_FALSE(CUtils::IsIpad(device("iPhone10,3", 0, 0)));
    EXPECT_FALSE(CUtils::IsIpad(device("my ipad", 0, 0)));
}

TEST(DeviceUtilTest, WiredSourceIsRead) {
    DeviceUtil::SetDeviceSource([] { return device("iPad7,5", 1125, 2436); });
    EXPECT_TRUE(DeviceUtil::IsIphoneXDevice());
    EXPECT_TRUE(CUtils::IsIpad());
    DeviceUtil::SetDeviceSource(nullptr);
    EXPECT_FALSE(DeviceUtil::IsIphoneXDevice());
    EXPECT_FALSE(CUtils::IsIpad());
}

}  // namespace
