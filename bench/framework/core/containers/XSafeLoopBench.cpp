/*
 * Measures what XSafeLoop adds to the plain virtual calls on its items. The same Timer items are
 * run from a bare vector, from a loop whose members stay put, and from a loop whose members keep
 * finishing and being registered again. The loop benchmarks do some runs before their allocation
 * counter starts, so that they count the steady state and not the first fill.
 */
#include "framework/core/containers/XSafeLoop.h"
#include "framework/core/log/XLog.h"
#include "support/AllocationCounter.h"

namespace Zorlo {
namespace {

constexpr int32_t kItemCount = 64;
constexpr int32_t kFrameMS = 100;

class Holder final : public IPoolHolder {
public:
    // The pool and the loop get their surroundings from this holder, which must outlive them. Its
    // clock stands still at 0, so time passes for the timers only through the argument of OnRun.
    XLogInAbstract& Logger() const override { return XLog::instance(); }
    XObjectPool& ObjectPool() const override { return m_pool; }
    int32_t NowTimeMS() const override { return 0; }

private:
    mutable XObjectPool m_pool{*this};
};

struct Timer final : IXSafeLoopItem<int32_t> {
    int32_t key() const override { return id; }
    // True asks for another run, false says that the timer is done. From 250 ms, runs of 100 ms
    // leave 150, 50 and -50, so the third one ends it. The default of INT64_MAX does not run out
    // in a benchmark.
    bool OnRun(int32_t deltaTimes) override { return (remainingMS -= deltaTimes) > 0; }
    bool IsPauseLoop() const override { return false; }
    void Release() override { remainingMS = 0; }

    int32_t id = 0;
    int64_t remainingMS = INT64_MAX;
};

std::vector<std::shared_ptr<Timer>> MakeTimers() {
    std::vector<std::shared_ptr<Timer>> timers;
    for (int32_t id = 0; id < kItemCount; ++id)
        timers.emplace_back(std::make_shared<Timer>())->id = id;
    return timers;
}

/// The yardstick: the same virtual calls from a plain vector.
void SafeLoopBareCalls(benchmark::State& state) {
    const auto timers = MakeTimers();
    std::vector<std::shared_ptr<IXSafeLoopItem<int32_t>>> items(timers.begin(), timers.end());
    // Hides the items from the optimiser, which could otherwise work out their concrete type and
    // turn the virtual calls into direct ones.
    benchmark::DoNotOptimize(items);
    for (auto _ : state) {
        for (const auto& item : items)
            benchmark::DoNotOptimize(item->IsPauseLoop() || item->OnRun(kFrameMS));
    }
}
BENCHMARK(SafeLoopBareCalls);

void SafeLoopSteady(benchmark::State& state) {
    Holder holder;
    XSafeLoop<int32_t> loop(holder);
    // The vector from MakeTimers dies with this statement. From then on the timers live through
    // what the loop holds.
    for (const auto& timer : MakeTimers())
        loop.RegisterItem(timer);
    loop.DoLoopOnRun(kFrameMS);

    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(loop.DoLoopOnRun(kFrameMS));
}
BENCHMARK(SafeLoopSteady);

/// In every run an eighth of the timers finish, and as many join under new keys.
void SafeLoopComingAndGoing(benchmark::State& state) {
    constexpr int32_t kRunsPerLife = 8;
    Holder holder;
    XSafeLoop<int32_t> loop(holder);
    const auto timers = MakeTimers();
    int32_t nextKey = 0;
    const auto runOnce = [&] {
        for (int32_t i = 0; i < kItemCount / kRunsPerLife; ++i, ++nextKey) {
            // Keys keep rising while the 64 timers are reused: key 64 takes timer 0 again, eight
            // runs after key 0 did.
            const auto& timer = timers[static_cast<uint32_t>(nextKey) % kItemCount];
            timer->id = nextKey;
            // Gives 700 ms, used up by seven calls of OnRun, one fewer than the eight runs until
            // the timer's next turn. It has to be finished by then, because its id is overwritten
            // here.
            timer->remainingMS = (kRunsPerLife - 1) * kFrameMS;
            loop.RegisterItem(timer);
        }
        return loop.DoLoopOnRun(kFrameMS);
    };
    // Sixteen runs of eight registrations take each timer through two lives before counting
    // starts.
    for (int32_t i = 0; i < 2 * kRunsPerLife; ++i)
        runOnce();

    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(runOnce());
}
BENCHMARK(SafeLoopComingAndGoing);

}  // namespace
}  // namespace Zorlo
