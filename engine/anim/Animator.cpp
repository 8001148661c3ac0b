// The state machine steps once a frame after the scripts' update: fire at most one transition (any-state
// transitions first), run enter hooks, advance the clocks, then pose the bones from the cross-fade.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

// Degrees to radians, halved, since a quaternion holds the sine and cosine of half the angle: 90
// degrees gives about 0.785, and both come to about 0.707.
constexpr float kDegToHalfRad = 3.14159265359f / 360.0f;

// Rest × the Euler offset; most bones swing about one axis, which needs one sine and one cosine.
Quaternion Offset(const Quaternion& rest, const Vector3& euler) {
    // An all-zero offset also lands here and gives the rest rotation unchanged. A turn about y
    // alone takes the general path at the end.
    if (euler.y == 0.0f && euler.z == 0.0f) {
        const float h = euler.x * kDegToHalfRad;
        return rest * Quaternion(std::sin(h), 0.0f, 0.0f, std::cos(h));
    }
    if (euler.x == 0.0f && euler.y == 0.0f) {
        const float h = euler.z * kDegToHalfRad;
        return rest * Quaternion(0.0f, 0.0f, std::sin(h), std::cos(h));
    }
    return rest * Quaternion::Euler(euler.x, euler.y, euler.z);
}

}  // namespace

// Builds the runtime tables in a fixed order: declared parameters, then nodes, then transitions.
// Nodes and transitions point into the controller's own states and transitions, so those must stay
// alive and in place while it is set. No exit hooks run for the state being dropped.
void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    params_.clear();
    nodes_.clear();
    anyState_.clear();
    defaultNode_ = current_ = previous_ = -1;
    fadeDuration_ = 0.0f;
    changed_ = true;
    if (!controller) return;
    // Declared parameters go in first so that FindOrAdd later finds them with their real type and
    // default instead of adding a guessed one.
    for (const AnimatorControllerParameter& declared : controller->parameters) {
        Param p{declared, declared.defaultFloat, declared.defaultInt, declared.defaultBool};
        params_.push_back(p);
    }
    // Every node must exist before the first Compile, which looks destinations up by name; a
    // transition to a later state would otherwise find nothing.
    for (const auto& state : controller->states) nodes_.push_back({state.get(), {}, -1, false});
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const AnimatorState& state = *nodes_[n].state;
        for (const AnimatorStateTransition& t : state.transitions) {
            nodes_[n].transitions.push_back(Compile(t));
            // One transition with an exit time makes Step evaluate this state every frame, since
            // time alone can then make it fire.
            nodes_[n].timed |= t.hasExitTime;
        }
        if (!state.motionParameter.empty())
            nodes_[n].motionParam = FindOrAdd(state.motionParameter, Type::Int);
        if (state.name == controller->defaultState) defaultNode_ = static_cast<int>(n);
    }
    for (const AnimatorStateTransition& t : controller->anyStateTransitions) anyState_.push_back(Compile(t));
}

// An unknown destination stays -1 and Due never takes it. If two states share a name, the last one
// is the destination. Entry c of the compiled params belongs to condition c of the source; Holds
// and Take rely on the two lists matching.
Animator::Transition Animator::Compile(const AnimatorStateTransition& transition) {
    Transition compiled{&transition, -1, {}};
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        if (nodes_[n].state->name == transition.destination) compiled.destination = static_cast<int>(n);
    for (const AnimatorCondition& c : transition.conditions) {
        // The type matters only for a parameter not known yet: an If or IfNot test makes it a
        // Bool, a comparison makes it a Float. A known one keeps its type.
        const bool flag = c.mode == AnimatorCondition::Mode::If || c.mode == AnimatorCondition::Mode::IfNot;
        compiled.params.push_back(FindOrAdd(c.parameter, flag ? Type::Bool : Type::Float));
    }
    return compiled;
}

int Animator::Find(const std::string& name) const {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i].declared.name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindOrAdd(const std::string& name, Type type) {
    const int found = Find(name);
    if (found >= 0) return found;
    Param p;
    p.declared.name = name;
    p.declared.type = type;
    params_.push_back(std::move(p));
    return static_cast<int>(params_.size()) - 1;
}

// Each setter fills the slot of its own type and adds an unknown name, but never changes the type
// of a known parameter. Holds picks the slot by declared type, so setter and declaration have to
// agree. Raising changed_ makes the next Step look at the transitions again.
void Animator::SetBool(const std::string& name, bool value) {
    params_[static_cast<std::size_t>(FindOrAdd(name, Type::Bool))].b = value;
    changed_ = true;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Find(name);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    params_[static_cast<std::size_t>(FindOrAdd(name, Type::Int))].i = value;
    changed_ = true;
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Find(name);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    params_[static_cast<std::size_t>(FindOrAdd(name, Type::Float))].f = value;
    changed_ = true;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Find(name);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}
// Stays set across frames until a transition with a condition on it is taken or ResetTrigger is
// called.
void Animator::SetTrigger(const std::string& name) {
    params_[static_cast<std::size_t>(FindOrAdd(name, Type::Trigger))].b = true;
    changed_ = true;
}
void Animator::ResetTrigger(const std::string& name) {
    params_[static_cast<std::size_t>(FindOrAdd(name, Type::Trigger))].b = false;
    changed_ = true;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    out.reserve(params_.size());
    for (const Param& p : params_) out.push_back(p.declared);
    return out;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const int b = static_cast<int>(bone);
    return b >= 0 && b < AnimatorPose::kBones ? bones_[static_cast<std::size_t>(b)] : nullptr;
}

// The bone's local pose at this call becomes its rest pose, to which all later offsets are added,
// so bind it before anything has moved it. A null transform unbinds the bone.
void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
    const int b = static_cast<int>(bone);
    if (b < 0 || b >= AnimatorPose::kBones) return;
    const auto i = static_cast<std::size_t>(b);
    bones_[i] = transform;
    if (!transform) return;
    restRotation_[i] = transform->localRotation();
    restPosition_[i] = transform->localPosition();
}

// All conditions must hold, and an empty list holds at once. In comparisons a Bool or Trigger
// counts as 1 or 0.
bool Animator::Holds(const Transition& transition) const {
    const auto& conditions = transition.source->conditions;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
        const Param& p = params_[static_cast<std::size_t>(transition.params[c])];
        const float value = p.declared.type == Type::Int     ? static_cast<float>(p.i)
                            : p.declared.type == Type::Float ? p.f
                                                             : (p.b ? 1.0f : 0.0f);
        const float threshold = conditions[c].threshold;
        bool ok = false;
        switch (conditions[c].mode) {
            case AnimatorCondition::Mode::If:
                ok = p.b;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = !p.b;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = value > threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = value < threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = value == threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = value != threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const Motion* Animator::MotionOf(int node) const {
    if (node < 0) return nullptr;
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    const auto& motions = n.state->motions;
    if (motions.empty()) return nullptr;
    std::size_t pick = 0;
    // The parameter picks the motion and is held within the list: with three motions, 5 picks
    // index 2 and -1 picks index 0.
    if (n.motionParam >= 0 && motions.size() > 1)
        pick = static_cast<std::size_t>(std::clamp(params_[static_cast<std::size_t>(n.motionParam)].i, 0,
                                                   static_cast<int>(motions.size()) - 1));
    return motions[pick];
}

AnimatorStateInfo Animator::InfoOf(int node, float time) const {
    AnimatorStateInfo info;
    if (node < 0) return info;
    info.name = &nodes_[static_cast<std::size_t>(node)].state->name;
    const Motion* motion = MotionOf(node);
    // A state without a motion, or with one of no length, counts as one second long. This avoids a
    // division by zero and lets exit times work there as seconds.
    info.length = motion && motion->length > 0.0f ? motion->length : 1.0f;
    // Not wrapped at the end of a loop: 3 seconds into a 2-second motion gives 1.5.
    info.normalizedTime = time / info.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return InfoOf(current_, time_); }

// State and clock are set before the hooks run, so a hook that asks the animator sees the new
// state at time zero.
void Animator::Enter(int node) {
    current_ = node;
    time_ = 0.0f;
    if (node < 0) return;
    const AnimatorStateInfo info = InfoOf(node, 0.0f);
    for (const auto& behaviour : nodes_[static_cast<std::size_t>(node)].state->behaviours)
        behaviour->OnStateEnter(*this, info, 0);
}

// The order matters: triggers are used up first, so one set by a hook survives for a later
// transition; exit hooks then still see the old state and its time, and enter hooks come last.
void Animator::Take(const Transition& transition) {
    const auto& conditions = transition.source->conditions;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
        Param& p = params_[static_cast<std::size_t>(transition.params[c])];
        if (p.declared.type == Type::Trigger) p.b = false;
    }
    if (current_ >= 0) {
        const AnimatorStateInfo info = InfoOf(current_, time_);
        for (const auto& behaviour : nodes_[static_cast<std::size_t>(current_)].state->behaviours)
            behaviour->OnStateExit(*this, info, 0);
    }
    // The old state and clock are copied before Enter overwrites them, since the fade goes on
    // sampling them. A transition taken during a fade drops the older state at once.
    previous_ = current_;
    previousTime_ = time_;
    fadeDuration_ = std::max(0.0f, transition.source->duration);
    fadeTime_ = 0.0f;
    Enter(transition.destination);
}

void Animator::OnEnable() {
    // Taken from the pool again, the character starts over in the default state; its parameters stay.
    current_ = previous_ = -1;
    // Step enters the default state on its next call, without exit hooks for the state left
    // behind.
    fadeDuration_ = 0.0f;
    changed_ = true;
}

// Needs a current state, which Step makes sure of. The first transition that holds wins, so list
// order is priority. Any-state transitions into the current state are skipped, or a condition that
// stays true would restart it over and over.
const Animator::Transition* Animator::Due() const {
    for (const Transition& t : anyState_)
        if (t.destination >= 0 && t.destination != current_ && Holds(t)) return &t;
    const float normalized = InfoOf(current_, time_).normalizedTime;
    for (const Transition& t : nodes_[static_cast<std::size_t>(current_)].transitions) {
        if (t.destination < 0) continue;
        // With an exit time of 0.9 and a 2-second motion, the transition can fire from 1.8 seconds
        // on. The conditions, if there are any, must hold as well.
        if (t.source->hasExitTime && normalized < t.source->exitTime) continue;
        // With neither exit time nor conditions it would hold at once and the state would be left
        // as soon as it was entered.
        if (!t.source->hasExitTime && t.source->conditions.empty()) continue;
        if (Holds(t)) return &t;
    }
    return nullptr;
}

void Animator::Step(float deltaTime) {
    if (nodes_.empty()) return;
    if (current_ < 0) Enter(defaultNode_);
    // Still negative when the controller's default name matches no state; the animator then does
    // nothing.
    if (current_ < 0) return;
    // Conditions read only parameters: unless one changed or the state leaves on time, nothing can fire.
    const bool evaluate = changed_ || nodes_[static_cast<std::size_t>(current_)].timed;
    changed_ = false;
    if (const Transition* fire = evaluate ? Due() : nullptr) {
        Take(*fire);
        changed_ = true;  // another transition may follow from the new state next frame
    }

    const float speed = current_ >= 0 ? nodes_[static_cast<std::size_t>(current_)].state->speed : 1.0f;
    time_ += deltaTime * speed;
    // The clocks also advance in the frame that takes the transition, so a 0.2-second fade with
    // 0.05-second frames starts at a quarter, not at zero. Once the fade is over, the old state is
    // forgotten.
    if (fadeDuration_ > 0.0f) {
        previousTime_ += deltaTime;
        fadeTime_ += deltaTime;
        if (fadeTime_ >= fadeDuration_) {
            fadeDuration_ = 0.0f;
            previous_ = -1;
        }
    }
}

void Animator::WritePose() {
    // The weight of the current motion; the previous one gets the rest. At 0.05 of a 0.2-second
    // fade that is 0.25 and 0.75. Without a fade it is 1 and the previous motion isn't sampled.
    const float w = fadeDuration_ > 0.0f ? std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    const Motion* now = MotionOf(current_);
    const Motion* before = w < 1.0f ? MotionOf(previous_) : nullptr;
    // No motion now and no bone left offset (a door's animator, say): the pose is empty and stays so.
    if (!now && !before && !(rotatedBefore_ | movedBefore_)) return;
    pose_.Clear();
    if (now) now->Sample(time_, w, pose_);
    if (before) before->Sample(previousTime_, 1.0f - w, pose_);
    // Bones offset last time and not now go back to rest.
    const std::uint32_t rotate = pose_.rotated | rotatedBefore_;
    const std::uint32_t move = pose_.moved | movedBefore_;
    for (int b = 0; b < AnimatorPose::kBones; ++b) {
        // One bit for each bone, so the 32-bit masks limit how many bones a pose can have.
        const std::uint32_t bit = 1u << b;
        if (!((rotate | move) & bit)) continue;
        const auto i = static_cast<std::size_t>(b);
        Transform* bone = bones_[i];
        if (!bone) continue;
        // Offsets are applied to the stored rest pose, not to the bone's present one, so they
        // don't add up from frame to frame.
        if (rotate & bit) bone->SetLocalRotation(Offset(restRotation_[i], pose_.rotation[i]));
        if (move & bit) bone->SetLocalPosition(restPosition_[i] + pose_.position[i]);
    }
    // Remembered so that the next call can return to rest the bones its motions no longer touch.
    rotatedBefore_ = pose_.rotated;
    movedBefore_ = pose_.moved;
}

// The state machine steps even when the pose is skipped, so hooks and transitions keep their
// timing and the next pose written fits the current clock.
void Animator::LateUpdate() {
    Step(Time::deltaTime());
    if (cullingMode == CullingMode::AlwaysAnimate || Runtime::Current().framesShown()) WritePose();
}

}  // namespace engine
