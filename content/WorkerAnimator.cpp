// Which state plays follows from the bools alone, strongest first: held, celebrating, walking (with or
// without a load), holding a load, working, idle. Angles are degrees off the rest pose (arms and legs
// hanging straight); a negative turn about x swings a limb forward.
#include "content/WorkerAnimator.h"

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "workers/IntRandomSetter.h"

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::HumanBodyBones;
using engine::Motion;
using engine::MotionChannel;
using Bone = engine::HumanBodyBones;
using Property = MotionChannel::Property;
using Wave = MotionChannel::Wave;

// The offset is the middle of the movement and the amplitude its reach to either side, so a sine
// of -95 and 65, the hammering arm's values, runs between -160 and -30 degrees. An amplitude of 0
// holds the bone still at the offset. The values fill MotionChannel by position, so the order here
// has to follow the order of its fields.
MotionChannel Swing(Bone bone, Property property, float offset, float amplitude, float cycles = 1.0f,
                    float phase = 0.0f, Wave wave = Wave::Sine) {
    return {bone, property, offset, amplitude, cycles, phase, wave};
}

Motion* MakeMotion(const std::string& name, float length, std::vector<MotionChannel> channels) {
    const std::string asset = "WorkerMotion" + name;
    // A name that is already taken wins: the stored motion comes back and the length and channels
    // passed in are dropped. Two motions therefore need different names, or the second would
    // silently play as the first.
    if (auto* existing = engine::Resources::Load<Motion>(asset)) return existing;
    // The first argument is the key the motion is stored and looked up under; the rest go to the
    // motion itself, as its own name and its length.
    auto* motion = engine::Resources::Create<Motion>(asset, asset, length);
    motion->channels = std::move(channels);
    return motion;
}

// Legs striding opposite each other, knees bending on the back swing, a bob on every step.
std::vector<MotionChannel> Stride(float legSwing) {
    // The legs are half a cycle apart, and each knee runs a quarter cycle off its own thigh (0 and
    // 0.25 on the left, 0.5 and 0.75 on the right). A knee's offset equals its amplitude, so it
    // bends between 0 and 36 degrees and never the wrong way. legSwing is the reach to one side:
    // 32 makes an arc of 64 degrees.
    return {Swing(Bone::LeftUpperLeg, Property::RotationX, 0.0f, legSwing),
            Swing(Bone::RightUpperLeg, Property::RotationX, 0.0f, legSwing, 1.0f, 0.5f),
            Swing(Bone::LeftLowerLeg, Property::RotationX, 18.0f, 18.0f, 1.0f, 0.25f),
            Swing(Bone::RightLowerLeg, Property::RotationX, 18.0f, 18.0f, 1.0f, 0.75f),
            Swing(Bone::Hips, Property::PositionY, 0.0f, 0.05f, 1.0f, 0.0f, Wave::Bounce)};
}

// The first list is taken by value and grown, so the caller's own lists stay as they were and one
// load pose can serve two motions. Nothing is merged: a bone and property named in both lists
// keeps two channels, those of the first list ahead.
std::vector<MotionChannel> Join(std::vector<MotionChannel> a, const std::vector<MotionChannel>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Plain pointers into the resource store, which keeps the motions; this struct can go out of scope
// once the states have been given them.
struct Motions {
    Motion* idle;
    Motion* walk;
    Motion* carryWalk;
    Motion* carry;
    Motion* hammer;
    Motion* chop;
    Motion* cheer;
    Motion* pump;
    Motion* dangle;
};

Motions MakeMotions() {
    Motions m{};
    // Breathing, a look around, arms loose at the sides.
    m.idle = MakeMotion("Idle", 2.4f,
                        {Swing(Bone::Chest, Property::RotationX, 0.0f, 2.5f),
                         Swing(Bone::Head, Property::RotationY, 0.0f, 8.0f, 1.0f, 0.25f),
                         Swing(Bone::LeftUpperArm, Property::RotationZ, -4.0f, 2.0f),
                         Swing(Bone::RightUpperArm, Property::RotationZ, 4.0f, 2.0f)});
    // The arms counter the legs: the left arm shares the right leg's phase of 0.5 and the right
    // arm the left leg's 0. Changing the phases in Stride means changing them here too.
    m.walk = MakeMotion(
        "Walk", 0.6f,
        Join(Stride(32.0f), {Swing(Bone::LeftUpperArm, Property::RotationX, 0.0f, 28.0f, 1.0f, 0.5f),
                             Swing(Bone::RightUpperArm, Property::RotationX, 0.0f, 28.0f),
                             Swing(Bone::Chest, Property::RotationY, 0.0f, 5.0f)}));
    // Both arms out in front under the load; shorter steps.
    const std::vector<MotionChannel> holdLoad = {
        Swing(Bone::LeftUpperArm, Property::RotationX, -62.0f, 3.0f, 2.0f),
        Swing(Bone::RightUpperArm, Property::RotationX, -62.0f, 3.0f, 2.0f),
        Swing(Bone::LeftLowerArm, Property::RotationX, -28.0f, 0.0f),
        Swing(Bone::RightLowerArm, Property::RotationX, -28.0f, 0.0f),
        Swing(Bone::Chest, Property::RotationX, -4.0f, 0.0f)};
    // The walking arms are left out on purpose of the pose: the load's channels take their place,
    // so the arms stay near -62 degrees instead of swinging with the steps.
    m.carryWalk = MakeMotion("CarryWalk", 0.7f, Join(Stride(24.0f), holdLoad));
    // Uses the same arm channels as the loaded walk, so the load stays at one height when a
    // carrier stops or sets off.
    m.carry =
        MakeMotion("Carry", 2.0f, Join({Swing(Bone::Chest, Property::RotationX, 0.0f, 2.0f)}, holdLoad));
    // The tool hand swings from high over the shoulder down onto the work, the body leaning into it.
    m.hammer = MakeMotion("Hammer", 0.55f,
                          {Swing(Bone::RightUpperArm, Property::RotationX, -95.0f, 65.0f, 1.0f, 0.25f),
                           Swing(Bone::RightLowerArm, Property::RotationX, -25.0f, 20.0f, 1.0f, 0.25f),
                           Swing(Bone::LeftUpperArm, Property::RotationX, -35.0f, 5.0f),
                           Swing(Bone::Chest, Property::RotationX, 10.0f, 6.0f, 1.0f, 0.75f),
                           Swing(Bone::Head, Property::RotationX, 12.0f, 0.0f),
                           Swing(Bone::LeftUpperLeg, Property::RotationZ, -6.0f, 0.0f),
                           Swing(Bone::RightUpperLeg, Property::RotationZ, 6.0f, 0.0f)});
    // A low sideways swing with a twist of the body.
    m.chop = MakeMotion("Chop", 0.7f,
                        {Swing(Bone::RightUpperArm, Property::RotationX, -70.0f, 30.0f, 1.0f, 0.25f),
                         Swing(Bone::RightUpperArm, Property::RotationZ, 20.0f, 25.0f),
                         Swing(Bone::LeftUpperArm, Property::RotationX, -40.0f, 10.0f),
                         Swing(Bone::Chest, Property::RotationY, 0.0f, 18.0f),
                         Swing(Bone::Head, Property::RotationX, 10.0f, 0.0f)});
    // Both arms up, waving, hopping on the spot.
    m.cheer = MakeMotion("Cheer", 0.5f,
                         {Swing(Bone::LeftUpperArm, Property::RotationZ, -150.0f, 15.0f),
                          Swing(Bone::RightUpperArm, Property::RotationZ, 150.0f, 15.0f, 1.0f, 0.5f),
                          Swing(Bone::Head, Property::RotationX, -10.0f, 0.0f),
                          Swing(Bone::Hips, Property::PositionY, 0.0f, 0.12f, 1.0f, 0.0f, Wave::Bounce)});
    // One fist pumping the air, the other hand on the hip.
    m.pump = MakeMotion("Pump", 0.45f,
                        {Swing(Bone::RightUpperArm, Property::RotationZ, 160.0f, 12.0f),
                         Swing(Bone::RightLowerArm, Property::RotationZ, 20.0f, 20.0f),
                         Swing(Bone::LeftUpperArm, Property::RotationZ, -35.0f, 0.0f),
                         Swing(Bone::LeftLowerArm, Property::RotationZ, 70.0f, 0.0f),
                         Swing(Bone::Chest, Property::RotationX, -6.0f, 4.0f),
                         Swing(Bone::Hips, Property::PositionY, 0.0f, 0.06f, 1.0f, 0.0f, Wave::Bounce)});
    // Held up by the scruff: legs paddling slowly, arms up and out.
    m.dangle = MakeMotion("Dangle", 1.1f,
                          {Swing(Bone::LeftUpperLeg, Property::RotationX, 0.0f, 18.0f),
                           Swing(Bone::RightUpperLeg, Property::RotationX, 0.0f, 18.0f, 1.0f, 0.5f),
                           Swing(Bone::LeftLowerLeg, Property::RotationX, 20.0f, 10.0f),
                           Swing(Bone::RightLowerLeg, Property::RotationX, 20.0f, 10.0f, 1.0f, 0.5f),
                           Swing(Bone::LeftUpperArm, Property::RotationZ, -60.0f, 12.0f, 2.0f),
                           Swing(Bone::RightUpperArm, Property::RotationZ, 60.0f, 12.0f, 2.0f, 0.5f),
                           Swing(Bone::Head, Property::RotationX, 14.0f, 0.0f)});
    return m;
}

// These two differ in mode alone: Is passes while the bool is set, Not while it is clear.
AnimatorCondition Is(const char* parameter) { return {AnimatorCondition::Mode::If, parameter, 0.0f}; }
AnimatorCondition Not(const char* parameter) { return {AnimatorCondition::Mode::IfNot, parameter, 0.0f}; }

}  // namespace

// The first call builds the whole machine and stores it by name; later calls return that same
// object. It is shared between its users and handed out as const, so anything particular to one
// worker belongs in its animator's parameters, not here.
const AnimatorController* WorkerAnimatorController() {
    constexpr char kName[] = "WorkerAnimator";
    if (auto* existing = engine::Resources::Load<AnimatorController>(kName)) return existing;
    auto* controller = engine::Resources::Create<AnimatorController>(kName, kName);
    using Type = engine::AnimatorControllerParameterType;
    // The five bools the transitions below test. A new condition needs its parameter declared
    // here, under the same constant the module setting it uses.
    for (const char* name :
         {kDragAnimation, kRunAnimation, kWorkAnimation, kCarryAnimation, kLevelCompleteAnimation})
        controller->AddParameter(name, Type::Bool);
    // No transition tests the two ints, so a new value can change which motion a state plays but
    // never which state is active.
    controller->AddParameter(kWorkVariant, Type::Int);
    controller->AddParameter(kCelebrateVariant, Type::Int);

    const Motions m = MakeMotions();
    // The transitions at the end find their states by these strings, so a renamed state has to be
    // renamed there as well.
    controller->AddState("Idle", m.idle);
    controller->AddState("Walk", m.walk);
    controller->AddState("CarryWalk", m.carryWalk);
    controller->AddState("Carry", m.carry);
    // The reference is finished with before the next AddState call, and the celebrating state's
    // likewise, so the code doesn't depend on earlier states staying put while more are added.
    engine::AnimatorState& work = controller->AddState("Work");
    work.motions = {m.hammer, m.chop};
    work.motionParameter = kWorkVariant;
    auto* workPick = work.AddStateMachineBehaviour<Game::AnimatorController::IntRandomSetter>();
    workPick->_param = kWorkVariant;
    // Taken from the list, here 2, so the random setter's count keeps up when a motion is added or
    // removed.
    workPick->_statesCont = static_cast<int>(work.motions.size());
    // Built like the working state but with a parameter of its own, so a draw for one state leaves
    // the other's choice alone.
    engine::AnimatorState& celebrate = controller->AddState("Celebrate");
    celebrate.motions = {m.cheer, m.pump};
    celebrate.motionParameter = kCelebrateVariant;
    auto* cheerPick = celebrate.AddStateMachineBehaviour<Game::AnimatorController::IntRandomSetter>();
    cheerPick->_param = kCelebrateVariant;
    cheerPick->_statesCont = static_cast<int>(celebrate.motions.size());
    controller->AddState("Dangle", m.dangle);

    // Adds a transition that can start from any state, so no pair of states needs its own link.
    // The conditions must hold together, and the fade is the blend time into the target.
    auto to = [controller](const char* state, std::vector<AnimatorCondition> conditions, float fade) {
        engine::AnimatorStateTransition& t = controller->AddAnyStateTransition(state);
        t.conditions = std::move(conditions);
        t.duration = fade;
    };
    // The seven condition sets never overlap and together cover all 32 settings of the five bools:
    // 16 here, 8 for celebrating, 2 each for the two walks and the standing carry, 1 each for work
    // and idle. Exactly one target fits at a time, so the order of these calls doesn't matter. A
    // new state must be cut out of an existing set to keep that true.
    to("Dangle", {Is(kDragAnimation)}, 0.1f);
    to("Celebrate", {Not(kDragAnimation), Is(kLevelCompleteAnimation)}, 0.15f);
    // IsWorking is left untested here, as in the next two sets. With running, carrying and working
    // all set, the worker walks with its load and the work bool waits its turn.
    to("CarryWalk",
       {Not(kDragAnimation), Not(kLevelCompleteAnimation), Is(kRunAnimation), Is(kCarryAnimation)}, 0.15f);
    to("Walk", {Not(kDragAnimation), Not(kLevelCompleteAnimation), Is(kRunAnimation), Not(kCarryAnimation)},
       0.15f);
    to("Carry", {Not(kDragAnimation), Not(kLevelCompleteAnimation), Not(kRunAnimation), Is(kCarryAnimation)},
       0.2f);
    // Reached once the worker has neither a path to walk nor a load, even if IsWorking was set
    // earlier.
    to("Work",
       {Not(kDragAnimation), Not(kLevelCompleteAnimation), Not(kRunAnimation), Not(kCarryAnimation),
        Is(kWorkAnimation)},
       0.2f);
    // The one set made purely of negatives: clearing every bool is what brings a worker back to
    // rest.
    to("Idle",
       {Not(kDragAnimation), Not(kLevelCompleteAnimation), Not(kRunAnimation), Not(kCarryAnimation),
        Not(kWorkAnimation)},
       0.25f);
    return controller;
}

}  // namespace content
