// A character's animation state machine: typed parameters in declared order that modules set by name, the
// controller's states with their enter hooks, cross-faded procedural motions and the humanoid bone map the
// motions pose each frame (after the scripts' own update), so the renderer draws the posed skeleton.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/Motion.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Animator : public Behaviour {
public:
    // The state machine runs either way; with CullUpdateTransforms the bones are posed only while a
    // window shows the frames (Runtime::framesShown), so headless runs pay for the state logic alone.
    enum class CullingMode { AlwaysAnimate, CullUpdateTransforms };

    // Takes the controller's parameters (values back to their defaults) and starts over in its default
    // state, entered at the next update.
    void SetController(const AnimatorController* controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_; }
    CullingMode cullingMode = CullingMode::AlwaysAnimate;

    // Parameters by name. A name the animator does not have yet is added with the setter's kind, so a
    // bare animator (no controller) keeps whatever it is told. Reading an unknown name gives 0 or false.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // A trigger stays set until a transition that tests it fires, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // In declared order: the controller's, then any added by name.
    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // Layer 0 is the only layer. Before the first update it names no state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const { return fadeDuration_ > 0.0f; }

    // The skeleton's bone map, set in content; none for a bone the character lacks. Setting a bone takes
    // its local pose at that moment as the rest pose the motions offset.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);

    // The offsets written at the last update.
    const AnimatorPose& pose() const { return pose_; }

protected:
    void OnEnable() override;

private:
    void LateUpdate() override;

    struct Param {
        AnimatorControllerParameter declared;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Transition {
        const AnimatorStateTransition* source = nullptr;
        int destination = -1;
        std::vector<int> params;  // one per condition
    };
    struct Node {
        const AnimatorState* state = nullptr;
        std::vector<Transition> transitions;
        int motionParam = -1;
        bool timed = false;  // has a transition on exit time
    };

    int Find(const std::string& name) const;
    int FindOrAdd(const std::string& name, AnimatorControllerParameterType type);
    Transition Compile(const AnimatorStateTransition& transition);
    bool Holds(const Transition& transition) const;
    // The first transition that may fire now: any-state ones first, then the current state's.
    const Transition* Due() const;
    void Take(const Transition& transition);
    void Enter(int node);
    const Motion* MotionOf(int node) const;
    AnimatorStateInfo InfoOf(int node, float time) const;
    void Step(float deltaTime);
    void WritePose();

    const AnimatorController* controller_ = nullptr;
    std::vector<Param> params_;
    std::vector<Node> nodes_;
    std::vector<Transition> anyState_;
    int defaultNode_ = -1;
    int current_ = -1;
    float time_ = 0.0f;
    int previous_ = -1;
    float previousTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    float fadeTime_ = 0.0f;
    bool changed_ = true;  // a parameter changed since transitions were last checked

    std::array<Transform*, AnimatorPose::kBones> bones_{};
    std::array<Quaternion, AnimatorPose::kBones> restRotation_{};
    std::array<Vector3, AnimatorPose::kBones> restPosition_{};
    AnimatorPose pose_;
    std::uint32_t rotatedBefore_ = 0;  // bones holding an offset from the last write
    std::uint32_t movedBefore_ = 0;
};

}  // namespace engine
