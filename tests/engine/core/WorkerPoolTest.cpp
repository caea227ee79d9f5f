// The worker pool runs each started task once on every worker, returns from
// Wait only when all are done, lets its workers sleep between tasks, and
// counts the cores the process may use, not the machine's.

#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(WorkerPoolTest, EveryWorkerRunsEveryTaskOnceAndWaitSeesThemAllDone) {
    for (int workers : {0, 1, 3}) {
        WorkerPool pool(workers);
        EXPECT_EQ(pool.workerCount(), workers);
        std::atomic<int> runs{0};
        std::vector<int> seen(static_cast<size_t>(workers) + 1, 0);
        std::atomic<int> slot{0};
        for (int task = 0; task < 200; ++task) {
            slot = 0;
            pool.Start([&] {
                seen[static_cast<size_t>(slot.fetch_add(1))] += 1;  // each worker its own cell
                runs.fetch_add(1, std::memory_order_relaxed);
            });
            pool.Wait();
            // Written by the workers, read here: Wait orders their writes before this read.
            ASSERT_EQ(runs.load(std::memory_order_relaxed), (task + 1) * workers) << workers << " workers";
        }
        for (int w = 0; w < workers; ++w) EXPECT_EQ(seen[static_cast<size_t>(w)], 200) << "cell " << w;
    }
}

// The state letter of each of this process's threads but the calling one.
std::vector<char> other_thread_states() {
    std::vector<char> states;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size()) states.push_back(line[close + 2]);
    }
    return states;
}

// A spinning worker stays runnable ("R") for as long as it finds no task;
// a sleeping one blocks ("S") soon after its last.
TEST(WorkerPoolTest, WorkersWithoutATaskSleep) {
    WorkerPool pool(3);
    pool.Start([] {});
    pool.Wait();
    std::vector<char> states;
    for (int attempt = 0; attempt < 500; ++attempt) {
        states = other_thread_states();
        if (states.size() >= 3 && std::count(states.begin(), states.end(), 'S') == static_cast<long>(states.size()))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(std::count(states.begin(), states.end(), 'S'), static_cast<long>(states.size()))
        << std::string(states.begin(), states.end());
}

// Under `taskset -c 0` (here: this thread's own affinity narrowed to one
// core) there is one usable core, whatever the machine has.
TEST(WorkerPoolTest, UsableCoresFollowTheAffinityNotTheMachine) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(WorkerPool::UsableCores(), CPU_COUNT(&all));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int narrowed = WorkerPool::UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(narrowed, 1);
    EXPECT_LE(WorkerPool::WorkersFor(3), 3);
    EXPECT_EQ(WorkerPool::WorkersFor(0), 0);
}

}  // namespace
}  // namespace engine
