/*
 * Measures the overhead of XTaskMgr per pass and per task. TaskPass keeps 64 endless tasks going,
 * either hand-written ITask objects or coroutines, so the two can be compared under the same
 * manager. TaskStartToEnd instead takes a single short task through the manager again and again.
 */
#include "framework/core/tasks/XTaskMgr.h"
#include "support/AllocationCounter.h"

namespace Zorlo {
namespace {

constexpr int32_t kTaskCount = 64;
constexpr int32_t kFrameMS = 100;

struct Holder final : ITaskHolder {
    bool IsPauseTask(int32_t) const override { return false; }
};

struct Countdown final : ITask {
    // True while steps remain. With 2 steps the first call returns true and the second returns
    // false, which ends the task.
    bool MoveNext() override { return --steps > 0; }
    int64_t steps = INT64_MAX;
};

Task HandWritten() { return std::make_shared<Countdown>(); }

Task Coroutine() {
    for (;;)
        co_yield Wait::NextFrame();
}

void TaskPass(benchmark::State& state, Task (*makeTask)()) {
    const Holder holder;
    XTaskMgr tasks(holder);
    for (int32_t key = 0; key < kTaskCount; ++key)
        tasks.StartTask(key, makeTask());

    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        tasks.OnRunTask(kFrameMS);
}
BENCHMARK_CAPTURE(TaskPass, HandWritten, HandWritten);
BENCHMARK_CAPTURE(TaskPass, Coroutine, Coroutine);

/// A task's whole life: its start, one wait and its end.
void TaskStartToEnd(benchmark::State& state) {
    const Holder holder;
    XTaskMgr tasks(holder);
    const auto task = std::make_shared<Countdown>();
    const auto live = [&] {
        task->steps = 2;
        tasks.StartTask(1, task);
        tasks.OnRunTask(kFrameMS);
    };
    // One life before the counter starts, so that first-time set-up is not counted. Each further
    // life reuses the same task object and the same key, so the task has to be over when live
    // returns.
    live();

    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        live();
}
BENCHMARK(TaskStartToEnd);

}  // namespace
}  // namespace Zorlo
