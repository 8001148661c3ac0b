// What a frame of the engine costs before the game does anything: dispatching Update to a crowd of
// behaviours (we aim for at most 15 ns per behaviour per frame) and a frame with nothing in it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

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
