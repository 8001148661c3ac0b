// What walking costs: a busy frame of the real game with its six working workers all fetching resources
// (walking, carrying, dropping) beside the same frame with the six working in place, timed frame by frame
// (aim: median at most 1 us, worst at most 100 us over 10,000 frames); and one rebuild of the real yard's
// navigation mesh, which a work zone's opening costs once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/BusyLevel.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshSurface.h"
#include "workers/Character.h"
#include "workers/NavMeshMover.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::NavMeshMover;
using Game::Scripts::Runtime::CharacterSystem::Worker;

using bench::BenchRun;
using bench::Percentile;

using bench::Find;

void BusyFrame(benchmark::State& state, const std::vector<int>& levels) {
    BenchRun run;  // the real store file, as the game opens it
    engine::Runtime rt;
    const int working = bench::StartBusyLevel(rt, levels);
    if (working != 6) state.SkipWithError("the scene is not as intended");
    state.counters["working"] = working;

    // Frame by frame first, for the median and the worst frame; walking counted as it goes.
    constexpr int kFrames = 10000;
    std::vector<double> micros;
    micros.reserve(kFrames);
    double walkingFrames = 0;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        rt.Step();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        for (Worker* worker : content::RosterModule()->Workers()) {
            NavMeshMover* mover = nullptr;
            if (worker->Owner()->TryGetModule<NavMeshMover>(mover) && mover->IsMovement()) walkingFrames += 1;
        }
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["worst_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["walking"] = walkingFrames / kFrames;
    for (auto _ : state) rt.Step();
}

void BM_BusyFrameSixWalking(benchmark::State& state) { BusyFrame(state, {3, 4, 5, 6}); }
BENCHMARK(BM_BusyFrameSixWalking)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void BM_BusyFrameSixInPlace(benchmark::State& state) { BusyFrame(state, {1, 2}); }
BENCHMARK(BM_BusyFrameSixInPlace)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void BM_YardNavMeshRebuild(benchmark::State& state) {
    BenchRun run;  // the real store file, as the game opens it
    engine::Runtime rt;
    bench::StartBusyLevel(rt, {3, 4, 5, 6});
    auto* surface = Find<engine::NavMeshSurface>();
    // A rebuild of unchanged boxes keeps its mesh; the bench's obstacle comes and goes so each one builds.
    engine::GameObject* bench = nullptr;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->name() == "BenchRow") bench = object;
    for (auto _ : state) {
        bench->SetActive(!bench->activeSelf());
        surface->BuildNavMesh();
    }
    state.counters["polygons"] = surface->polygonCount();
}
BENCHMARK(BM_YardNavMeshRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
