// What the game costs headless, on the store file the game writes: one full frame of a busy level (six
// working workers, a full bench, a house mid-build, income pop-ups in flight; aims: median at most 1 us,
// worst at most 100 us over 10,000 frames), a whole level played by the driver against its game time, the
// first ten levels played as the executable plays them (aim: at least 20,000 times faster than real time,
// median of three runs), and the peak memory of those runs (aim: at most 32 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/BusyLevel.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/WorkersContainer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/time/Time.h"
#include "interface/AutoPlayer.h"
#include "interface/PopUp.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::Worker;

using bench::BenchRun;
using bench::NewFolder;
using bench::Percentile;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

AutoPlayer* Driver() { return bench::Find<AutoPlayer>(); }

int PopUpsInFlight() {
    int count = 0;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->activeInHierarchy() && object->GetComponent<PopUp>()) ++count;
    return count;
}

// Where the counts start for an instruction count of busy frames only: valgrind --tool=callgrind
// --zero-before='*BusyFrames*' ..., then the cost of Runtime::Step(float) over its calls. (Google Benchmark
// may call a benchmark more than once, so counting inside BusyFrames alone says nothing per frame.)
[[gnu::noinline]] void BusyFrames(engine::Runtime& rt, int frames) {
    for (int i = 0; i < frames; ++i) rt.Step();
}

// shown: the frames count as shown, as in a window (without its drawing), so what only shows runs too.
void BusyGameFrame(benchmark::State& state, bool shown) {
    BenchRun run;
    engine::Runtime rt;
    rt.SetFramesShown(shown);
    const int working = bench::StartBusyLevel(rt, {1, 2, 3, 4, 5, 6});  // distinct levels: nothing merges
    std::vector<Worker*> free;
    content::RosterModule()->TryGetFreeWorkers(free);
    if (working != 6 || static_cast<int>(free.size()) != 6)
        state.SkipWithError("the scene is not as intended");
    state.counters["working"] = working;
    state.counters["bench"] = static_cast<double>(free.size());
    state.counters["popups"] = PopUpsInFlight();
    BusyFrames(rt, 1000);
    for (auto _ : state) rt.Step();

    // Frame by frame, for the spread: the median, the 99th percentile and the worst of 10,000 frames.
    constexpr int kFrames = 10000;
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        rt.Step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["worst_us"] = *std::max_element(frames.begin(), frames.end());
}

void BM_BusyGameFrame(benchmark::State& state) { BusyGameFrame(state, false); }
BENCHMARK(BM_BusyGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ShownBusyFrame(benchmark::State& state) { BusyGameFrame(state, true); }
BENCHMARK(BM_ShownBusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_WholeLevel(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        BenchRun run;
        engine::Runtime rt;
        content::UseAutoplay(true);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        content::UseAutoplay(false);
        AutoPlayer* driver = Driver();
        driver->report = [](const std::string&) {};
        const auto start = std::chrono::steady_clock::now();
        const double gameStart = engine::Time::timeAsDouble();
        if (!rt.RunUntil([driver] { return driver->LevelsCompleted() > 0; }, 60 * 60 * 30))
            state.SkipWithError("the level did not end");
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine::Time::timeAsDouble() - gameStart;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Levels 1 to 10 as `crewbuild --headless --autoplay` plays them: the store file opened and installed as
// main() does, a seeded runtime at 1/60 s a frame, the boot scene, frames until the tenth level is done,
// the quit notifications and the last commit. Three repetitions; the median is the figure. With the
// argument 1 the store is kept in memory instead, which shows what the file's commits cost.
void BM_WholeGame(benchmark::State& state) {
    const bool inMemory = state.range(0) != 0;
    constexpr int kLevels = 10;
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const std::filesystem::path folder = NewFolder();
        engine::Log::SetLevel(engine::LogLevel::Off);
        engine::Application::SetPersistentDataPath(folder);
        engine::services::ScopedClients clients;
        engine::services::ScopedHaptics haptics;
        const auto start = std::chrono::steady_clock::now();
        auto store = inMemory ? engine::PrefsStore::InMemory()
                              : engine::PrefsStore::OpenFile(folder / "prefs.sqlite3");
        engine::PrefsStore* previous = engine::PlayerPrefs::Use(store.get());
        {
            engine::Runtime::Options options;
            options.seeded = true;
            options.seed = 1;
            engine::Runtime runtime(options);
            content::UseCreativeScene(false);
            content::UseAutoplay(true);
            content::RegisterScenes();
            engine::SceneManager::LoadScene("Init");
            AutoPlayer* driver = Driver();
            if (driver) driver->report = [](const std::string&) {};
            const double gameStart = engine::Time::timeAsDouble();
            for (long long frame = 0; driver && driver->LevelsCompleted() < kLevels && frame < 60LL * 60 * 60;
                 ++frame)
                runtime.Step();
            if (!driver || driver->LevelsCompleted() < kLevels)
                state.SkipWithError("ten levels were not played");
            gameSeconds += engine::Time::timeAsDouble() - gameStart;
            runtime.NotifyQuit();
        }
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Use(previous);
        store.reset();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    content::UseAutoplay(false);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_WholeGame)
    ->ArgName("memory_store")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
