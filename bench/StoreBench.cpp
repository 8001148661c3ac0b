// The preferences store alone under the game's commit policy, on a real file: an hour of play replayed as
// the keys a busy level changes (house damage every frame, coins with each pop-up, a hire every 10 s and a
// merge every 20 s with the crew record, a level end every 150 s) at 60 frames a second of real time.
// Reports commits per second of play, bytes written per hour of play (the log and the checkpoints) and the
// time a frame spends in the store: median, 99th percentile, worst, and the frames above 1 ms that no other
// process interrupted, which are the store's own. Aim: none of those.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"

namespace {

using engine::PlayerPrefs;

// Bytes this process has handed to write() so far, the checkpointer's thread included.
long long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "wchar:") return value;
    return -1;
}

// Times this thread was taken off its core for another (not waiting on its own).
long Preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// This thread's CPU time: a frame whose wall time is far above it was waiting (a lock, the disk, or, on a
// busy machine, other processes).
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string CrewRecord(int workers) {
    std::string text = "[";
    for (int i = 0; i < workers; ++i) {
        if (i) text += ',';
        text += R"({"guid":"3f2c0a9e-8b1d-4c7e-9a55-)" + std::to_string(100000000000 + i) + R"(","level":)" +
                std::to_string(1 + i % 7) + "}";
    }
    return text + "]";
}

void BM_StoreHourOfPlay(benchmark::State& state) {
    constexpr int kFps = 60;
    constexpr int kFrames = 3600 * kFps;
    std::vector<double> frameSeconds;
    frameSeconds.reserve(kFrames);
    double commits = 0, bytes = 0, checkpoints = 0, worstCpu = 0, slowOwn = 0;
    for (auto _ : state) {
        engine::ScopedPrefs prefs = engine::ScopedPrefs::OnDisk();
        engine::PrefsStore& store = prefs.Store();
        double playTime = 0;  // the store commits as for a player at 1x, however fast the frames come
        store.SetWallClock([&playTime] { return playTime; });
        frameSeconds.clear();
        worstCpu = 0;
        slowOwn = 0;
        int committed = 0, workers = 12, hires = 0, level = 1;
        float coins = 0, damage = 0;
        PlayerPrefs::SetString("WorkersDatas", CrewRecord(workers));
        PlayerPrefs::Save();
        const long long bytesBefore = BytesWritten();
        for (int frame = 1; frame <= kFrames; ++frame) {
            damage += 1.7f;
            PlayerPrefs::SetFloat("DamagedHouseValue", damage);
            PlayerPrefs::SetInt("SavedDamageOnLevel", level);
            if (frame % 6 == 0) PlayerPrefs::SetFloat("CoinsCount", coins += 3.5f);
            if (frame % (10 * kFps) == 0) {
                PlayerPrefs::SetInt("PurchasedWorkers", ++hires);
                PlayerPrefs::SetFloat("CoinsCount", coins -= 20.0f);
                PlayerPrefs::SetString("WorkersDatas", CrewRecord(++workers));
                PlayerPrefs::SaveAtEndOfFrame();
            }
            if (frame % (20 * kFps) == 0) {
                PlayerPrefs::SetString("WorkersDatas", CrewRecord(--workers));
                PlayerPrefs::SaveAtEndOfFrame();
            }
            if (frame % (150 * kFps) == 0) {
                PlayerPrefs::SetInt("CurrentLevelNumber", ++level);
                PlayerPrefs::SetInt("CurrentHouse_", level % 3);
                damage = 0;
                PlayerPrefs::SaveAtEndOfFrame();
            }
            const bool dirty = store.Dirty();
            const double cpuStart = ThreadCpuSeconds();
            const long preemptedBefore = Preemptions();
            const auto start = std::chrono::steady_clock::now();
            playTime = static_cast<double>(frame) / kFps;
            PlayerPrefs::EndFrame(playTime);
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            worstCpu = std::max(worstCpu, ThreadCpuSeconds() - cpuStart);
            if (frameSeconds.back() > 1e-3 && Preemptions() == preemptedBefore) ++slowOwn;
            committed += dirty && !store.Dirty();
            // Frames come faster here than in play. While the checkpointer works, let each frame last as long
            // as it would on screen, so the wall clock it runs against moves as the play clock does.
            if (store.CheckpointBusy())
                std::this_thread::sleep_for(std::chrono::microseconds(1000000 / kFps));
        }
        bytes = static_cast<double>(BytesWritten() - bytesBefore);
        commits = committed;
        checkpoints = store.CheckpointsCompleted();
        if (store.File().empty()) state.SkipWithError("the store did not open its file");
    }
    std::sort(frameSeconds.begin(), frameSeconds.end());
    state.counters["commits_per_s"] = commits / 3600.0;
    state.counters["MB_per_hour"] = bytes / 1e6;
    state.counters["checkpoints"] = checkpoints;
    state.counters["frame_us_median"] = frameSeconds[frameSeconds.size() / 2] * 1e6;
    state.counters["frame_us_p99"] = frameSeconds[frameSeconds.size() * 99 / 100] * 1e6;
    state.counters["frame_us_worst"] = frameSeconds.back() * 1e6;
    state.counters["frame_cpu_us_worst"] = worstCpu * 1e6;
    // Frames above 1 ms during which no other process took the core: the store's own stalls.
    state.counters["frames_over_1ms_unpreempted"] = slowOwn;
    state.counters["frames_over_1ms"] = static_cast<double>(
        frameSeconds.end() - std::upper_bound(frameSeconds.begin(), frameSeconds.end(), 1e-3));
}
BENCHMARK(BM_StoreHourOfPlay)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
