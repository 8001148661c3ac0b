// What a frame of the engine costs before the game does anything: dispatching Update to a crowd of
// behaviours (we aim for at most 15 ns per behaviour per frame) and a frame with nothing in it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

class Ticker final : public engine::Behaviour {
public:
    std::uint64_t ticks = 0;
    void Update() override { ++ticks; }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
    constexpr int kBehaviours = 10000;
    engine::Runtime runtime;
    Ticker* last = nullptr;
    for (int i = 0; i < kBehaviours; ++i) last = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    runtime.Step();  // their Start
    for (auto _ : state) runtime.Step();
    benchmark::DoNotOptimize(last->ticks);
    if (last->ticks != static_cast<std::uint64_t>(state.iterations()) + 1)
        state.SkipWithError("Update was skipped");
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    state.counters["per_behaviour"] = benchmark::Counter(
        kBehaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

namespace {

// One frame of a crowd of running tweens, each writing a float through its setter: what a tween step costs
// (we aim for well under 100 instructions a step; callgrind gives the count, the timing gives ns).
void BM_TweenStep1k(benchmark::State& state) {
    constexpr int kTweens = 1000;
    engine::Runtime runtime;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        engine::Tweens::To([value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f, 1e6f);
    }
    runtime.Step();  // their start
    for (auto _ : state) runtime.Step();
    benchmark::DoNotOptimize(values.back());
    if (!(values.back() > 0.0f) || engine::Tweens::ActiveCount() != kTweens)
        state.SkipWithError("the tweens did not run");
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep1k)->Unit(benchmark::kMicrosecond);

}  // namespace
