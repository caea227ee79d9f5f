#include "services/MainThreadQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(MainThreadQueueTest, RunsDueTasksByDueTimeThenPostOrder) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.PostAfter(2.0, [&] { ran.push_back("late"); });
    queue.PostAfter(1.0, [&] { ran.push_back("first at 1"); });
    queue.PostAfter(1.0, [&] { ran.push_back("second at 1"); });
    queue.Post([&] { ran.push_back("now"); });

    EXPECT_EQ(queue.Update(1.5), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first at 1", "second at 1"}));
    EXPECT_DOUBLE_EQ(queue.NextDueTime(), 2.0);
    EXPECT_EQ(queue.Update(2.0), 1);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_LT(queue.NextDueTime(), 0.0);
}

TEST(MainThreadQueueTest, TasksPostedWhilePumpingWaitForTheNextPump) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Update(0.0);
    EXPECT_EQ(runs, 1);
    queue.Update(0.0);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueueTest, DelaysCountFromTheLastPumpAndTimeNeverGoesBack) {
    MainThreadQueue queue;
    queue.Update(10.0);
    bool ran = false;
    queue.PostAfter(0.5, [&] { ran = true; });
    queue.Update(5.0);  // an earlier time is taken as 10
    EXPECT_DOUBLE_EQ(queue.Now(), 10.0);
    EXPECT_FALSE(ran);
    queue.Update(10.5);
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueueTest, TaskOfAnExpiredOwnerIsDropped) {
    MainThreadQueue queue;
    auto owner = std::make_shared<int>(0);
    bool ran = false;
    queue.PostAfter(1.0, [&] { ran = true; }, owner);
    owner.reset();
    queue.Update(2.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
}  // namespace services
