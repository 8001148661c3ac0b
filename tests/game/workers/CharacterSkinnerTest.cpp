// Skins on the worker drawn as a person: a level's skin replaces the body mesh and the overall's slot only,
// and the outline shown while the worker is held (with its dangling pose) follows a skin swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/PersonMesh.h"
#include "content/WorkerAnimator.h"
#include "content/WorkerBody.h"
#include "content/WorkerSkins.h"
#include "engine/anim/Animator.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/workers/WorkerWorld.h"
#include "workers/AnimationModule.h"
#include "workers/EquipObject.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipObject;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinData;

// Fixture that hires workers from a template with a drawn body. Its static helpers go from a
// worker through its owning character to the skinner, body renderer and animator, so they need a
// worker that has already been composed.
class Skins : public BootedWorld {
protected:
    void SetUp() override {
        BootedWorld::SetUp();
        // Gives each test skin a mesh and a material of its own, so a swap shows up as a changed
        // pointer. The mesh index stops at 2: skins 0, 1 and 2 get meshes 0, 1 and 2, and a later
        // skin would share mesh 2. This comes before any hire, because a worker is dressed as it
        // is hired.
        for (std::size_t i = 0; i < skins.size(); ++i) {
            skins[i]->Mesh = content::PersonBodyMesh(static_cast<int>(std::min<std::size_t>(i, 2)));
            skins[i]->Material =
                engine::Resources::Create<engine::Material>("TestOverall" + std::to_string(i));
        }
        // The drag trigger has to name the animator parameter that the held-worker test reads;
        // with another name the pick-up would not set that bool.
        person = MakeWorkerTemplate("Person", false, [](engine::GameObject& root) {
            root.GetComponent<InteractableCharacter>()->_dragAnimationTrigger = content::kDragAnimation;
            content::BuildWorkerBody(root);
        });
    }
    static CharacterSkinner* Skinner(Worker* w) { return w->Owner()->GetModule<CharacterSkinner>(); }
    static engine::SkinnedMeshRenderer* Body(Worker* w) { return Skinner(w)->_renderer.Renderer; }
    static engine::Animator* AnimatorOf(Worker* w) {
        return w->Owner()->GetModule<AnimationModule>()->Animator();
    }
    // Looks at what the renderer really draws, not at its material list, since a material can be
    // listed without any item using it. Materials are compared by pointer.
    static bool DrawsWith(const engine::Renderer& renderer, const engine::Material* material) {
        const auto items = renderer.DrawList();
        return std::any_of(items.begin(), items.end(),
                           [&](const auto& item) { return item.material == material; });
    }
    engine::Template* person = nullptr;
};

TEST_F(Skins, AMergeDressesTheWorkerInTheNextLevelsSkinInItsOwnSlotOnly) {
    Worker* a = Hire("a", 1, spots[0], {}, person);
    Worker* b = Hire("b", 1, spots[1], {}, person);
    engine::SkinnedMeshRenderer* body = Body(a);
    EXPECT_EQ(body->sharedMesh(), skins[0]->Mesh);
    // Slot 0 is the overall and comes from the skin; slots 1 and 2 are skin tone and dark, and
    // must be the same before and after the merge.
    EXPECT_EQ(body->sharedMaterials(),
              (std::vector<engine::Material*>{skins[0]->Material, content::SkinToneMaterial(),
                                              content::DarkMaterial()}));
    // Worker b is dropped on a, and a is the one that stays. It goes from level 1 to level 2 and
    // so from skins[0] to skins[1], on the same renderer.
    EXPECT_TRUE(DropOn(b, a));
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(body->sharedMesh(), skins[1]->Mesh);
    EXPECT_EQ(body->sharedMaterials(),
              (std::vector<engine::Material*>{skins[1]->Material, content::SkinToneMaterial(),
                                              content::DarkMaterial()}));
}

// The game's own skins carry a cap or a hard hat: wearing one skin twice leaves one piece on, and the next
// level's skin takes the old piece off before it puts its own on.
TEST_F(Skins, ASkinsPiecesAreWornOnceAndReplacedByTheNextSkins) {
    // The skins are loaded by name further down, so they have to be registered first.
    content::RegisterWorkerSkins();
    Worker* a = Hire("a", 1, spots[0], {}, person);
    // A worker can wear other EquipObject pieces, such as a tool, so only names containing Hat or
    // Cap count as headgear. The list is gathered anew at each call and reflects the latest
    // SetSkin.
    const auto headgear = [a] {
        std::vector<std::string> names;
        for (auto* piece : a->Owner()->GetComponentsInChildren<EquipObject>())
            if (piece->gameObject()->name().find("Hat") != std::string::npos ||
                piece->gameObject()->name().find("Cap") != std::string::npos)
                names.push_back(piece->gameObject()->name());
        return names;
    };
    auto* cap = engine::Resources::Load<CharacterSkinData>("WorkerSkin1");
    auto* hat = engine::Resources::Load<CharacterSkinData>("WorkerSkin3");
    Skinner(a)->SetSkin(hat);
    Skinner(a)->SetSkin(hat);
    ASSERT_EQ(headgear().size(), 1u) << "the same skin twice";
    EXPECT_NE(headgear()[0].find("Hat"), std::string::npos);
    // One piece again, now a cap: had the hat stayed on, the size would be 2.
    Skinner(a)->SetSkin(cap);
    ASSERT_EQ(headgear().size(), 1u);
    EXPECT_NE(headgear()[0].find("Cap"), std::string::npos);
}

TEST_F(Skins, AHeldWorkerDanglesOutlinedAndKeepsItsOutlineThroughASkinSwap) {
    Worker* a = Hire("a", 1, spots[0], {}, person);
    Land(a);
    engine::Material* outline = content::OutlineMaterial();
    engine::SkinnedMeshRenderer* body = Body(a);
    // Baseline: without it, the checks after the pick-up could pass on an outline that was there
    // all along.
    EXPECT_FALSE(DrawsWith(*body, outline));

    Drag(a)->InteractDown();
    EXPECT_TRUE(AnimatorOf(a)->GetBool(content::kDragAnimation));
    EXPECT_TRUE(Skinner(a)->IsOutlineActive());
    EXPECT_TRUE(DrawsWith(*body, outline));
    // The bool is set during InteractDown itself, but the animator changes state only when a frame
    // runs, so the state name is read after a step.
    rt.Step();
    EXPECT_EQ(*AnimatorOf(a)->GetCurrentAnimatorStateInfo(0).name, "Dangle");

    // The swap replaces mesh and materials on a renderer that already has the outline added, so
    // the outline has to be carried over to the new set.
    Skinner(a)->SetSkin(skins[2]);  // a broader body while held
    EXPECT_EQ(body->sharedMesh(), skins[2]->Mesh);
    // The outline needs a sub-mesh to be drawn with, so the new mesh must have a valid index for
    // it.
    EXPECT_GE(skins[2]->Mesh->outlineSubMesh(), 0);
    EXPECT_EQ(body->sharedMaterials().back(), outline);
    // Exactly one entry: the swap must neither drop the outline nor add it a second time.
    EXPECT_EQ(std::count(body->sharedMaterials().begin(), body->sharedMaterials().end(), outline), 1);
    EXPECT_TRUE(DrawsWith(*body, outline));

    DropOnNothing(a);
    EXPECT_FALSE(AnimatorOf(a)->GetBool(content::kDragAnimation));
    EXPECT_FALSE(DrawsWith(*body, outline));
    // Back to overall, skin tone and dark. A fourth entry would mean that the outline added during
    // the swap was not taken off on release.
    EXPECT_EQ(body->sharedMaterials().size(), 3u);
}

// Checks both directions: each drawn item is placed at one of the renderer's bones, and each bone
// has at least one item. A part tied to a foreign transform fails the first loop, a bare bone the
// second.
TEST_F(Skins, EachBoneDrawsItsShareOfTheBodyWhereTheBoneIs) {
    Worker* a = Hire("a", 1, spots[0], {}, person);
    engine::SkinnedMeshRenderer* body = Body(a);
    const auto items = body->DrawList();
    ASSERT_FALSE(items.empty());
    std::vector<const engine::Transform*> placed;
    for (const auto& item : items) {
        // A null space would leave the item without a bone to follow, so the test stops here
        // before using it.
        ASSERT_NE(item.space, nullptr);
        EXPECT_TRUE(std::find(body->bones.begin(), body->bones.end(), item.space) != body->bones.end());
        placed.push_back(item.space);
    }
    // Every bone of the skeleton carries some of the body (the hands their fists).
    for (engine::Transform* bone : body->bones)
        EXPECT_TRUE(std::find(placed.begin(), placed.end(), bone) != placed.end())
            << bone->gameObject()->name();
}

}  // namespace
}  // namespace workers_test
