// What a worker of each level looks like, whether it fetches a resource, how hard it builds and what it
// earns. Row i is level i + 1, so the table's length is the highest worker level; content gives at least one
// row.
#pragma once

#include <vector>

#include "core/ResourcesContainers.h"
#include "engine/core/Asset.h"
#include "engine/core/JsonFields.h"
#include "workers/CharacterSkinData.h"

namespace Game::Scripts::Runtime::BalanceSystem {

class WorkerStats : public engine::Asset {
public:
    struct Stats {
        CharacterSystem::Skinning::CharacterSkinData* Skin = nullptr;
        bool IsUseResource = false;
        Observers::ResourcesContainers::ResourceType Resource{};
        // Construction power per second while working.
        float Damage = 0.0f;
        // Coins of one income pop-up.
        float Income = 0.0f;
    };

    std::vector<Stats> LevelStats;

    // {"LevelStats": [{"Skin": "name", "IsUseResource": true, "Resource": "SandZone", "Damage": 1,
    // "Income": 1}, ...]}. Damage and Income are required; Skin names a skin asset already known to
    // Resources (absent or null: none); Resource is a member name or a number (absent: 0). An empty table,
    // an unknown skin or member name and any field not listed here are refused.
    void FromJson(const engine::JsonFields& fields);
};

}  // namespace Game::Scripts::Runtime::BalanceSystem
