/*
 * Builds a controller's states and any-state transitions and finds states by name, the first match
 * winning when names repeat.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string stateName, const Motion* motion) {
    auto state = std::make_unique<AnimatorState>();
    state->name = std::move(stateName);
    if (motion) state->motions.push_back(motion);
    // A default set before the first add is kept.
    if (defaultState.empty()) defaultState = state->name;
    states.push_back(std::move(state));
    return *states.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destinationState) {
    // Transitions are stored by value, so a later add may move them; finish using the returned
    // reference first.
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::move(destinationState);
    return anyStateTransitions.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const auto& state : states)
        if (state->name == stateName) return state.get();
    return nullptr;
}

}  // namespace engine
