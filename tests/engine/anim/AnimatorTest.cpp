// The animator: typed parameters in declared order, triggers that one transition uses up, states entered
// by priority with their hooks, and bones posed from cross-faded motions only when someone looks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorCondition::Mode;

// Writes "enter X" / "exit X" into a shared journal.
class Hook : public StateMachineBehaviour {
public:
    Hook(std::vector<std::string>& journal, std::string state)
        : journal_(journal), state_(std::move(state)) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        journal_.push_back("enter " + state_ + (info.IsName(state_) ? "" : " (wrong info)"));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        journal_.push_back("exit " + state_);
    }

private:
    std::vector<std::string>& journal_;
    std::string state_;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        wave.length = 1.0f;
        // Quarter of the way in, the sine peaks: the arm is 30 degrees forward of its 10 degree offset.
        wave.Add({HumanBodyBones::RightUpperArm, MotionChannel::Property::RotationX, -10.0f, -30.0f});
        lift.Add({HumanBodyBones::Hips, MotionChannel::Property::PositionY, 0.5f, 0.0f});

        controller.AddParameter("Held", Type::Bool);
        controller.AddParameter("Speed", Type::Float);
        controller.AddParameter("Jump", Type::Trigger);
        controller.AddParameter("Variant", Type::Int);
        controller.parameters[1].defaultFloat = 1.5f;
        for (const char* name : {"Idle", "Held", "Hop"})
            controller.AddState(name).AddStateMachineBehaviour<Hook>(journal, name);
        auto& held = controller.AddAnyStateTransition("Held");
        held.conditions = {{Mode::If, "Held", 0.0f}};
        held.duration = 0.0f;
        auto& hop = controller.AddAnyStateTransition("Hop");
        hop.conditions = {{Mode::If, "Jump", 0.0f}};
        hop.duration = 0.0f;
        auto& back = controller.states[2]->AddTransition("Idle");
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        back.duration = 0.0f;
        auto& down = controller.states[1]->AddTransition("Idle");
        down.conditions = {{Mode::IfNot, "Held", 0.0f}};
        down.duration = 0.0f;

        object = GameObject::Create("Character");
        arm = GameObject::Create("Arm", object->transform());
        arm->transform()->SetLocalPosition({0.3f, 1.0f, 0.0f});
        hips = GameObject::Create("Hips", object->transform());
        animator = object->AddComponent<Animator>();
        animator->SetBoneTransform(HumanBodyBones::RightUpperArm, arm->transform());
        animator->SetBoneTransform(HumanBodyBones::Hips, hips->transform());
    }
    std::string State() const {
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        return info.name ? *info.name : "none";
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
    // Degrees the arm turns about x from its rest pose.
    float ArmAngle() const {
        const Quaternion q = arm->transform()->localRotation();
        return 2.0f * std::atan2(q.x, q.w) * 57.2957795f;
    }

    Runtime rt;
    Motion wave{"Wave"};
    Motion lift{"Lift"};
    AnimatorController controller{"Test"};
    std::vector<std::string> journal;
    GameObject* object = nullptr;
    GameObject* arm = nullptr;
    GameObject* hips = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirKindsAndDeclaredOrder) {
    animator->SetController(&controller);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);  // the controller's default
    animator->SetBool("Held", true);
    animator->SetInteger("Variant", 3);
    animator->SetFloat("Speed", 2.0f);
    animator->SetBool("Added", true);  // a name the controller lacks joins at the end
    EXPECT_TRUE(animator->GetBool("Held"));
    EXPECT_EQ(animator->GetInteger("Variant"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator->GetBool("Added"));
    EXPECT_FALSE(animator->GetBool("Never"));
    EXPECT_EQ(animator->GetInteger("Never"), 0);
    std::vector<std::string> names;
    std::vector<Type> kinds;
    for (const auto& p : animator->parameters()) {
        names.push_back(p.name);
        kinds.push_back(p.type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Held", "Speed", "Jump", "Variant", "Added"}));
    EXPECT_EQ(kinds, (std::vector<Type>{Type::Bool, Type::Float, Type::Trigger, Type::Int, Type::Bool}));
    // A new controller starts over from its own defaults.
    animator->SetController(&controller);
    EXPECT_FALSE(animator->GetBool("Held"));
    EXPECT_EQ(animator->parameterCount(), 4);
}

TEST_F(AnimatorTest, StatesAreEnteredByPriorityAndHooksRunOncePerEntry) {
    animator->SetController(&controller);
    EXPECT_EQ(State(), "none");  // nothing plays before the first update
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter Idle"}));
    // One transition a frame, the first listed first: held, then the trigger, which is then used up.
    animator->SetBool("Held", true);
    animator->SetTrigger("Jump");
    rt.Step();
    EXPECT_EQ(State(), "Held");
    EXPECT_TRUE(animator->GetBool("Jump"));
    rt.Step();
    EXPECT_EQ(State(), "Hop");
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Idle", "enter Held", "exit Held", "enter Hop"}));
    // A state that plays is not entered again while its condition holds.
    animator->SetBool("Held", false);
    for (int frame = 0; frame < 30; ++frame) rt.Step();
    EXPECT_EQ(State(), "Hop");
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // The hop has no motion, so one second is its length: it leaves at its exit time.
    for (int frame = 0; frame < 29; ++frame) rt.Step();
    EXPECT_EQ(State(), "Hop");
    rt.Step();
    rt.Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Hop", "enter Idle"}));
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    rt.Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, BonesFollowTheMotionAndCrossFadeBetweenStates) {
    controller.states[0]->motions = {&wave};
    controller.states[1]->motions = {&lift};
    controller.anyStateTransitions[0].duration = 0.5f;
    animator->SetController(&controller);
    for (int frame = 0; frame < 15; ++frame) rt.Step();  // 0.25 s: the wave's peak
    EXPECT_NEAR(ArmAngle(), -40.0f, 1.5f);
    EXPECT_EQ(arm->transform()->localPosition(), (Vector3{0.3f, 1.0f, 0.0f}));  // rest position kept
    animator->SetBool("Held", true);
    for (int frame = 0; frame < 15; ++frame) rt.Step();  // halfway through the fade
    EXPECT_NEAR(hips->transform()->localPosition().y, 0.25f, 0.02f);
    for (int frame = 0; frame < 30; ++frame) rt.Step();
    EXPECT_NEAR(hips->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);  // a bone the new motion leaves alone goes back to rest
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, StateVariantsFollowTheirIntParameter) {
    controller.states[0]->motions = {&wave, &lift};
    controller.states[0]->motionParameter = "Variant";
    animator->SetController(&controller);
    animator->SetInteger("Variant", 1);
    rt.Step();
    EXPECT_NEAR(hips->transform()->localPosition().y, 0.5f, 1e-4f);
    animator->SetInteger("Variant", 7);  // beyond the last variant: the last one
    rt.Step();
    EXPECT_NEAR(hips->transform()->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, CulledAnimatorsRunTheirStatesButPoseOnlyWhileShown) {
    controller.states[0]->motions = {&lift};
    animator->SetController(&controller);
    animator->cullingMode = Animator::CullingMode::CullUpdateTransforms;
    rt.Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(hips->transform()->localPosition().y, 0.0f);
    rt.SetFramesShown(true);
    rt.Step();
    rt.SetFramesShown(false);
    EXPECT_NEAR(hips->transform()->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ACharacterTakenFromThePoolAgainStartsOverButKeepsItsParameters) {
    animator->SetController(&controller);
    animator->SetBool("Held", true);
    rt.Step();
    EXPECT_EQ(State(), "Held");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(State(), "none");
    Take();
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter Idle", "exit Idle", "enter Held"}));
    EXPECT_TRUE(animator->GetBool("Held"));
}

}  // namespace
}  // namespace engine
