// Finding a module's animation module (itself, its object, its character's object, below the character)
// and listing the animator's parameter names by kind for the editor's drop-downs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingModule.h"
#include "engine/core/Runtime.h"
#include "workers/AnimationModule.h"
#include "workers/AnimatorHelper.h"
#include "workers/Character.h"
#include "workers/FinalReceiver.h"

namespace Game::Scripts::Runtime::CharacterSystem {
namespace {

using Type = engine::AnimatorControllerParameterType;
using Keys = std::vector<std::string>;

// Fixture whose animators share one controller, so a list of names tells which kinds are declared
// but not which module was found; the search tests compare module pointers for that.
class AnimatorHelperTest : public ::testing::Test {
protected:
    // The two Bool names have a Trigger between them, so picking one kind has to skip an entry and
    // carry on. No Int is declared, which leaves one kind with an empty answer.
    AnimatorHelperTest() {
        controller.AddParameter("Run", Type::Bool);
        controller.AddParameter("Hit", Type::Trigger);
        controller.AddParameter("Work", Type::Bool);
        controller.AddParameter("Speed", Type::Float);
    }
    // Puts the module and its animator on the same object and wires them by hand. The returned
    // pointer is what a lookup is later compared with.
    AnimationModule* AddAnimation(engine::GameObject* object) {
        auto* module = object->AddComponent<AnimationModule>();
        module->_animator = object->AddComponent<engine::Animator>();
        module->_animator->SetController(&controller);
        return module;
    }
    engine::Runtime rt;
    engine::AnimatorController controller{"Test"};
};

TEST_F(AnimatorHelperTest, FindsTheNearestAnimationModuleInSearchOrder) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    auto* character = root->AddComponent<Character>();
    engine::GameObject* limb = engine::GameObject::Create("Limb", root->transform());
    engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
    // The asking module sits on a branch beside Body, so the module on Body can be reached only by
    // going up to the character and down again.
    auto* onLimb = limb->AddComponent<FinalReceiver>();
    // Only below the character.
    AnimationModule* below = AddAnimation(body);
    EXPECT_EQ(AnimatorHelper::GetAnimationModule(onLimb), below);
    // One on the character's own object comes before it.
    AnimationModule* onRoot = AddAnimation(root);
    // The modules are added from the farthest place to the nearest and the earlier ones stay, so
    // each new result proves precedence and not just presence.
    EXPECT_EQ(AnimatorHelper::GetAnimationModule(onLimb), onRoot);
    // One beside the module comes before that, and a module asked for itself is the answer.
    AnimationModule* beside = AddAnimation(limb);
    EXPECT_EQ(AnimatorHelper::GetAnimationModule(onLimb), beside);
    // By now the root and the limb carry modules too, yet the one on Body still answers for
    // itself.
    EXPECT_EQ(AnimatorHelper::GetAnimationModule(below), below);
    AnimationModule* found = nullptr;
    EXPECT_TRUE(AnimatorHelper::TryGetAnimationModule(onLimb, found));
    EXPECT_EQ(found, beside);
    // Here the character itself is asked, and not one of its modules; the lookup accepts either.
    EXPECT_EQ(AnimatorHelper::GetAnimatorKeys(character, Type::Bool), (Keys{"Run", "Work"}));
}

TEST_F(AnimatorHelperTest, ListsNamesOfOneKindInDeclaredOrder) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    root->AddComponent<Character>();
    auto* module = root->AddComponent<FinalReceiver>();
    AddAnimation(root);
    struct Case {
        Type type;
        Keys keys;
    };
    // Int matches none of the four declared parameters and must give an empty list, not an error.
    for (const Case& c : {Case{Type::Bool, {"Run", "Work"}}, Case{Type::Trigger, {"Hit"}},
                          Case{Type::Float, {"Speed"}}, Case{Type::Int, {}}})
        EXPECT_EQ(AnimatorHelper::GetAnimatorKeys(module, c.type), c.keys) << static_cast<int>(c.type);
    // The two shorthands must agree with GetAnimatorKeys for Bool and Trigger.
    EXPECT_EQ(AnimatorHelper::GetAnimatorBools(module), (Keys{"Run", "Work"}));
    EXPECT_EQ(AnimatorHelper::GetAnimatorTriggers(module), (Keys{"Hit"}));
}

TEST_F(AnimatorHelperTest, ACharacterWithoutAnimationGivesNoNamesAndAModuleOffAnyCharacterFails) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    auto* character = root->AddComponent<Character>();
    auto* module = root->AddComponent<FinalReceiver>();
    AnimationModule* none = nullptr;
    // With a character but no animation module, the Try form answers false and the name lists come
    // back empty, so a caller needs no check of its own.
    EXPECT_FALSE(AnimatorHelper::TryGetAnimationModule(module, none));
    EXPECT_EQ(AnimatorHelper::GetAnimatorTriggers(module), Keys{});
    EXPECT_EQ(AnimatorHelper::GetAnimatorKeys(character, Type::Bool), Keys{});
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<FinalReceiver>();
    // The stray object has no parent and no Character, so the search has nowhere to go on from and
    // throws instead of returning null.
    EXPECT_THROW(AnimatorHelper::GetAnimationModule(stray), engine::MissingModule);
}

}  // namespace
}  // namespace Game::Scripts::Runtime::CharacterSystem
