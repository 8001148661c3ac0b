// The random variant setter: one no-repeat picker per value kind, shared by every setter and animator, its
// index written as an int or as a float.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "workers/IntRandomSetter.h"

namespace Game::AnimatorController {
namespace {

// Calls OnStateEnter directly, as if an animator had entered the state, and reads the result back
// from the animator's "Variant" parameter. The picker outlives a single setter, so a test can't
// assume which index comes first; it checks ranges, changes between neighbouring entries, and the
// set of values seen.
class IntRandomSetterTest : public ::testing::Test {
protected:
    engine::Animator* MakeAnimator() {
        return engine::GameObject::Create("a")->AddComponent<engine::Animator>();
    }
    static IntRandomSetter Setter(IntRandomSetter::ValueType type, int count) {
        IntRandomSetter setter;
        setter._valueType = type;
        setter._param = "Variant";
        setter._statesCont = count;
        return setter;
    }
    engine::Runtime rt;
};

TEST_F(IntRandomSetterTest, OneVariantAlwaysGivesZero) {
    engine::Animator* animator = MakeAnimator();
    IntRandomSetter setter = Setter(IntRandomSetter::ValueType::Int, 1);
    for (int entry = 0; entry < 5; ++entry) {
        // Seeds a value outside the range, so the zero read back must have been written by this
        // entry and can't be a leftover or a default.
        animator->SetInteger("Variant", 9);
        setter.OnStateEnter(*animator, {}, 0);
        EXPECT_EQ(animator->GetInteger("Variant"), 0);
    }
}

TEST_F(IntRandomSetterTest, VariantsNeverRepeatBackToBackAndAllCome) {
    engine::Animator* animator = MakeAnimator();
    IntRandomSetter setter = Setter(IntRandomSetter::ValueType::Int, 3);
    std::set<int> seen;
    // Outside the range 0 to 2, so the first pick can't fail the no-repeat check.
    int previous = -1;
    for (int entry = 0; entry < 30; ++entry) {
        setter.OnStateEnter(*animator, {}, 0);
        const int pick = animator->GetInteger("Variant");
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, 3);
        EXPECT_NE(pick, previous) << "entry " << entry;
        seen.insert(pick);
        previous = pick;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(IntRandomSetterTest, SettersOfOneKindShareAPickerAcrossAnimators) {
    // With two variants a shared picker alternates strictly, whichever animator enters its state.
    engine::Animator* first = MakeAnimator();
    engine::Animator* second = MakeAnimator();
    IntRandomSetter a = Setter(IntRandomSetter::ValueType::Int, 2);
    IntRandomSetter b = Setter(IntRandomSetter::ValueType::Int, 2);
    a.OnStateEnter(*first, {}, 0);
    // The first pick may be 0 or 1, so it is taken as the starting point for the alternation.
    int previous = first->GetInteger("Variant");
    for (int entry = 0; entry < 6; ++entry) {
        engine::Animator* animator = entry % 2 ? first : second;
        (entry % 2 ? a : b).OnStateEnter(*animator, {}, 0);
        // With two variants, 1 - previous is the other index: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(animator->GetInteger("Variant"), 1 - previous) << "entry " << entry;
        previous = animator->GetInteger("Variant");
    }
}

TEST_F(IntRandomSetterTest, TheFloatKindWritesTheIndexAsAFloat) {
    engine::Animator* animator = MakeAnimator();
    IntRandomSetter setter = Setter(IntRandomSetter::ValueType::Float, 2);
    std::set<float> seen;
    // Two entries without a repeat already cover both variants; whole numbers this small are exact
    // as floats, so the set can be compared directly.
    for (int entry = 0; entry < 4; ++entry) {
        setter.OnStateEnter(*animator, {}, 0);
        seen.insert(animator->GetFloat("Variant"));
    }
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f}));
    // The animator is new and the setter is the only writer, so the first parameter is the one it
    // wrote.
    EXPECT_EQ(animator->parameters().front().type, engine::AnimatorControllerParameterType::Float);
}

}  // namespace
}  // namespace Game::AnimatorController
