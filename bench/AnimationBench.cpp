// What animating the crew costs headless: twelve workers from the real template, each playing a state of
// its own (six working, three idle, a walker, a carrier, one held), one frame at a time. As shipped the
// animators only step their state machines when no window draws; posing every bone each frame is what a
// windowed frame adds on the CPU. The whole busy frame with these animators is BM_BusyGameFrame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/WorkArea.h"
#include "content/WorkerAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::Worker;

void Crew(benchmark::State& state, bool posed) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::Runtime rt;
    const engine::Template* worker = content::WorkerTemplate();
    const std::vector<std::vector<const char*>> bools = {{content::kWorkAnimation},
                                                         {content::kWorkAnimation},
                                                         {content::kWorkAnimation},
                                                         {content::kWorkAnimation},
                                                         {content::kWorkAnimation},
                                                         {content::kWorkAnimation},
                                                         {},
                                                         {},
                                                         {},
                                                         {content::kRunAnimation},
                                                         {content::kRunAnimation, content::kCarryAnimation},
                                                         {content::kDragAnimation}};
    for (std::size_t i = 0; i < bools.size(); ++i) {
        engine::GameObject* object = engine::Pool::Spawn(
            worker, {2.0f * static_cast<float>(i) - 11.0f, 0.0f, 0.0f}, engine::Quaternion::identity);
        auto* character = object->GetComponent<Character>();
        character->ForceInit("bench-" + std::to_string(i));
        character->GetModule<Worker>()->Setup(1 + static_cast<int>(i) % 10);
        for (const char* name : bools[i])
            character->GetModule<AnimationModule>()->Animator()->SetBool(name, true);
    }
    rt.SetFramesShown(posed);
    rt.RunFrames(120);  // past every cross-fade
    for (auto _ : state) rt.Step();
}

void BM_TwelveAnimatedWorkers(benchmark::State& state) { Crew(state, false); }
void BM_TwelveAnimatedWorkersPosed(benchmark::State& state) { Crew(state, true); }

BENCHMARK(BM_TwelveAnimatedWorkers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TwelveAnimatedWorkersPosed)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
