// The shipped look of the crew: every worker level has a skin that a player tells from its neighbours'
// by the overall and the headgear, and the worker's animator plays what its modules' bools say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/WorkerAnimator.h"
#include "content/WorkerSkins.h"
#include "core/WorkerStats.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "workers/CharacterSkinData.h"
#include "workers/EquipObject.h"

namespace {

using Game::Scripts::Runtime::BalanceSystem::WorkerStats;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipObject;

// Checks two separate pieces of content, each on a runtime of its own. The first test gathers the
// overall colour and headgear material of each level's skin and then compares every level with the
// one before. The second switches bools on a fresh animator, lets it run and compares the name of
// the state it reaches.
TEST(WorkerLookContent, NeighbouringLevelsDifferInOverallAndHeadgear) {
    engine::Runtime rt;
    content::RegisterWorkerSkins();
    auto* stats = engine::Resources::Load<WorkerStats>("WorkerStats");
    ASSERT_NE(stats, nullptr);
    struct Seen {
        engine::Color overall;
        const engine::Material* headgear;
    };
    std::vector<Seen> looks;
    // Counts levels from 1 for the messages and subtracts one for the index.
    for (std::size_t level = 1; level <= stats->LevelStats.size(); ++level) {
        const auto* skin = stats->LevelStats[level - 1].Skin;
        ASSERT_NE(skin, nullptr) << level;
        ASSERT_TRUE(skin->Mesh && skin->Material) << level;
        ASSERT_EQ(skin->EquipObjects.size(), 1u) << level;
        engine::GameObject* piece = skin->EquipObjects[0]->Instantiate();
        engine::HumanBodyBones bone{};
        EXPECT_TRUE(piece->GetComponent<EquipObject>()->TryGetParentBone(bone)) << level;
        EXPECT_EQ(bone, engine::HumanBodyBones::Head) << level;
        // The material is kept as a pointer. The pieces are not destroyed in the loop, so it can
        // still be read in the comparison below.
        looks.push_back(
            {skin->Material->color(), piece->GetComponent<engine::MeshRenderer>()->sharedMaterial()});
    }
    // Index i is level i + 1, so i = 1 compares levels 2 and 1. Only neighbours are compared:
    // levels 1 and 3 may look alike.
    for (std::size_t i = 1; i < looks.size(); ++i) {
        EXPECT_NE(looks[i].overall, looks[i - 1].overall) << "levels " << i << " and " << i + 1;
        EXPECT_NE(looks[i].headgear->color(), looks[i - 1].headgear->color())
            << "levels " << i << " and " << i + 1;
    }
}

// The table fixes the precedence: dragging beats celebrating, celebrating beats work, and carrying
// beats work. Run and carry together give a state of their own, CarryWalk, instead of one hiding
// the other.
TEST(WorkerLookContent, TheAnimatorPlaysWhatTheBoolsSayStrongestFirst) {
    engine::Runtime rt;
    struct Case {
        std::vector<const char*> on;
        std::string state;
    };
    const Case cases[] = {
        {{}, "Idle"},
        {{content::kWorkAnimation}, "Work"},
        {{content::kRunAnimation}, "Walk"},
        {{content::kRunAnimation, content::kCarryAnimation}, "CarryWalk"},
        {{content::kCarryAnimation, content::kWorkAnimation}, "Carry"},
        {{content::kLevelCompleteAnimation, content::kWorkAnimation}, "Celebrate"},
        {{content::kDragAnimation, content::kLevelCompleteAnimation, content::kRunAnimation}, "Dangle"},
    };
    for (const Case& c : cases) {
        // A new animator for each case, so bools from an earlier row cannot leak into the next.
        auto* animator = engine::GameObject::Create("Worker")->AddComponent<engine::Animator>();
        animator->SetController(content::WorkerAnimatorController());
        for (const char* name : c.on) animator->SetBool(name, true);
        rt.Step();
        rt.Step();
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        ASSERT_NE(info.name, nullptr);
        EXPECT_EQ(*info.name, c.state) << c.state;
        // The rows switch on five different bools; the remaining two parameters are covered by
        // this count alone.
        EXPECT_EQ(animator->parameterCount(), 7) << "a bool the modules set is missing from the controller";
    }
}

}  // namespace
