// What the game costs headless: one full frame of a busy level (six working workers, a full bench, a house
// mid-build, income pop-ups in flight; aim: median at most 16 us, a thousandth of a phone frame), a whole
// level played by the driver against its game time (aim: at least 10,000 times faster than real time), and
// the peak memory of that run (aim: at most 32 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "construction/WorkZone.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/WorkersContainer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/time/Time.h"
#include "interface/AutoPlayer.h"
#include "interface/PopUp.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::WorkZones::WorkZone;

// A run's surroundings: an in-memory store, recording services and an outbox in a folder of its own.
struct BenchRun {
    BenchRun()
        : folder(std::filesystem::temp_directory_path() / ("crewbuild-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder);
        engine::Log::SetLevel(engine::LogLevel::Off);
    }
    ~BenchRun() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::services::ScopedHaptics haptics;
};

AutoPlayer* Driver() {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (auto* player = object->GetComponent<AutoPlayer>()) return player;
    return nullptr;
}

bool LevelRunning() {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == "Play";
}

void Drop(Worker* held, WorkZone* zone) {
    auto* dragged = held->Owner()->GetModule<InteractableCharacter>();
    dragged->InteractDown();
    const InteractableCharacter::DropScope drop;
    dragged->StopInteract(zone->InteractUp(dragged));
}

int PopUpsInFlight() {
    int count = 0;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->activeInHierarchy() && object->GetComponent<PopUp>()) ++count;
    return count;
}

void BM_BusyGameFrame(benchmark::State& state) {
    BenchRun run;
    // Twelve owned workers of distinct levels (nothing merges), six spots bought, coins for nothing.
    std::vector<SavedWorkerData> crew;
    for (int i = 0; i < 12; ++i) crew.push_back({"bench-worker-" + std::to_string(i), 1 + i % 6});
    Saving::SetWorkersDatas(crew);
    Saving::SetPurchasedSpots(5);
    Saving::SetTutorialStage(4);
    engine::Runtime rt;
    content::UseAutoplay(true);
    content::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
    content::UseAutoplay(false);
    // The driver only accepts the consent here; the bench and zones are filled by hand below.
    AutoPlayer* driver = Driver();
    rt.RunUntil(LevelRunning, 600);
    driver->SetEnabled(false);
    rt.RunFrames(30);

    auto* roster = content::RosterModule();
    std::vector<Worker*> free;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (auto* zone = object->GetComponent<WorkZone>(); zone && zone->IsCanInteract())
            if (roster->TryGetFreeWorkers(free)) {
                Drop(free.front(), zone);
                rt.RunFrames(2);
            }
    rt.RunFrames(240);  // the bench refills from the backstage; the first incomes fly
    // The house must stay mid-build however long the benchmark runs: the crew still works and every frame
    // still computes the damage, it just adds nothing.
    StaticParameters::UpgradeSpeedAdjustment = -1.0f;
    rt.RunFrames(120);

    int working = 0;
    for (Worker* worker : roster->Workers()) working += worker->IsWorking();
    roster->TryGetFreeWorkers(free);
    if (working != 6 || static_cast<int>(free.size()) != 6)
        state.SkipWithError("the scene is not as intended");
    state.counters["working"] = working;
    state.counters["bench"] = static_cast<double>(free.size());
    state.counters["popups"] = PopUpsInFlight();
    for (auto _ : state) rt.Step();
}
BENCHMARK(BM_BusyGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
