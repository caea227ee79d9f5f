// Shared main for every test program: quiet log unless a test captures it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetStderrFallback(false);
    return RUN_ALL_TESTS();
}
