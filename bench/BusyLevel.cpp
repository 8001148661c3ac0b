#include "bench/BusyLevel.h"

#include <string>

#include "construction/WorkZone.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/SaveDataManager.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/WorkersContainer.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interface/AutoPlayer.h"
#include "sdk/Quillary.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace bench {

using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::WorkZones::WorkZone;

int StartBusyLevel(engine::Runtime& rt, const std::vector<int>& levels) {
    std::vector<SavedWorkerData> crew;
    for (int i = 0; i < 12; ++i)
        crew.push_back(
            {"bench-worker-" + std::to_string(i), levels[static_cast<std::size_t>(i) % levels.size()]});
    Saving::SetWorkersDatas(crew);
    Saving::SetPurchasedSpots(5);
    Saving::SetTutorialStage(4);
    engine::PlayerPrefs::SetInt(SaveDataManager::STARTED_LEVEL, 1);  // past the first launch, which wipes
    // Consent was given on an earlier launch: the SDK starts at once and nothing waits on it.
    QuillarySDK::Quillary::SetGdprKey(1);
    content::UseAutoplay(true);
    content::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
    content::UseAutoplay(false);
    AutoPlayer* driver = Find<AutoPlayer>();
    rt.RunUntil(
        [] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return active && active->name() == "Play";
        },
        600);
    if (driver) driver->SetEnabled(false);
    rt.RunFrames(30);

    auto* roster = content::RosterModule();
    std::vector<Worker*> free;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (auto* zone = object->GetComponent<WorkZone>(); zone && zone->IsCanInteract())
            if (roster->TryGetFreeWorkers(free)) {
                auto* dragged = free.front()->Owner()->GetModule<InteractableCharacter>();
                dragged->InteractDown();
                const InteractableCharacter::DropScope drop;
                dragged->StopInteract(zone->InteractUp(dragged));
                rt.RunFrames(2);
            }
    rt.RunFrames(240);  // the bench refills from the backstage; the first incomes fly
    // The house must stay mid-build however long a benchmark runs: the crew still works and every frame
    // still computes the damage, it just adds nothing.
    StaticParameters::UpgradeSpeedAdjustment = -1.0f;
    rt.RunFrames(120);

    int working = 0;
    for (Worker* worker : roster->Workers()) working += worker->IsWorking();
    return working;
}

}  // namespace bench
