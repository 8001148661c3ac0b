// What one drawn frame of the real game costs at the phone's 540 × 960: the play scene as content builds
// it, each house of the cycle half built on the real store, with the crew the driver hires, their pop-ups
// and the shine sweeps of the elements they complete. Reports the main thread's CPU time per frame (median
// and worst) beside the wall time. Run it with a display (xvfb-run -a window_bench under Mesa's software GL).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/backend/sdl_gl/WindowBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_GameWindowFrame540x960(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("crewbuild-window-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Log::SetLevel(engine::LogLevel::Off);
    {
        engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(folder / "prefs.sqlite3"));
        engine::services::ScopedClients clients;
        engine::services::ScopedHaptics haptics;
        // A returning player, consent given, the house of this run half built.
        engine::PlayerPrefs::SetInt("StartedLevel", 1);
        engine::PlayerPrefs::SetInt("QuillaryGDPR", 1);
        engine::PlayerPrefs::SetInt("CurrentHouse_", static_cast<int>(state.range(0)));
        engine::PlayerPrefs::SetInt("SavedDamageOnLevel", 1);
        engine::PlayerPrefs::SetFloat("DamagedHouseValue", 480.5f);

        engine::Runtime::Options options;
        options.seeded = true;
        options.seed = 1;
        engine::Runtime runtime(options);
        engine::sdl_gl::WindowBackend::Options windowOptions;
        windowOptions.window.width = 540;
        windowOptions.window.height = 960;
        windowOptions.window.vsync = false;
        std::string error;
        auto backend = engine::sdl_gl::WindowBackend::Open(windowOptions, error);
        if (!backend) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        backend->Attach(runtime);
        content::UseAutoplay(true);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        // Ten seconds of play: the scene is in, the crew hired and at work, every shader compiled.
        for (int i = 0; i < 600; ++i) runtime.Step();

        std::vector<double> cpu;
        for (auto _ : state) {
            const double start = ThreadCpuMs();
            runtime.Step();
            cpu.push_back(ThreadCpuMs() - start);
        }
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_median_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
        state.counters["cpu_worst_ms"] = cpu.empty() ? 0 : cpu.back();
        state.counters["draw_calls"] = backend->scene().drawCalls();
        backend->Detach();
        runtime.NotifyQuit();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_GameWindowFrame540x960)
    ->ArgName("house")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
