// An animation state machine as content authors it: the parameters in declared order, the states with
// their motions and enter hooks, and the transitions between them, guarded by parameter conditions.
// Animators play it; its behaviours are shared by every animator that plays it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/Motion.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Asset.h"

namespace engine {

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destination;
    // All must hold; a transition with none needs its exit time.
    std::vector<AnimatorCondition> conditions;
    // Seconds of the cross-fade into the destination.
    float duration = 0.15f;
    bool hasExitTime = false;
    // Normalized time of the source state from which the transition may fire.
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;
    // Variants of the state's motion; with more than one, the int parameter `motionParameter` picks it.
    std::vector<const Motion*> motions;
    std::string motionParameter;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    AnimatorStateTransition& AddTransition(std::string destinationState) {
        transitions.push_back({});
        transitions.back().destination = std::move(destinationState);
        return transitions.back();
    }
    template <class B, class... A>
    B* AddStateMachineBehaviour(A&&... args) {
        auto behaviour = std::make_unique<B>(std::forward<A>(args)...);
        B* raw = behaviour.get();
        behaviours.push_back(std::move(behaviour));
        return raw;
    }
};

class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<AnimatorControllerParameter> parameters;
    // Stable addresses: states are looked up once when an animator takes the controller.
    std::vector<std::unique_ptr<AnimatorState>> states;
    // Checked before the current state's own, from whatever state plays; they never re-enter the state
    // they lead to while it plays.
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // The first state added unless set.
    std::string defaultState;

    void AddParameter(std::string parameterName, AnimatorControllerParameterType type) {
        parameters.push_back({std::move(parameterName), type});
    }
    AnimatorState& AddState(std::string stateName, const Motion* motion = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState);
    // Null when there is none of that name.
    const AnimatorState* FindState(const std::string& stateName) const;
};

}  // namespace engine
