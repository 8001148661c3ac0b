// The worker's animation state machine as content makes it: the parameter names the character modules
// set, and the states a player sees (idle, walk, carry, work, celebrate, dangle while held).
#pragma once

namespace engine {
class AnimatorController;
}

namespace content {

// Bools, set by the modules named beside them.
inline constexpr char kDragAnimation[] = "IsDragging";              // InteractableCharacter
inline constexpr char kRunAnimation[] = "IsRunning";                // NavMeshMover
inline constexpr char kWorkAnimation[] = "IsWorking";               // StaticWorkerProcessor
inline constexpr char kCarryAnimation[] = "IsCarrying";             // ResourceWorkerProcessor's records
inline constexpr char kLevelCompleteAnimation[] = "IsCelebrating";  // FinalReceiver
// Ints, written by the states' random setters.
inline constexpr char kWorkVariant[] = "WorkVariant";
inline constexpr char kCelebrateVariant[] = "CelebrateVariant";

// Made once per run.
const engine::AnimatorController* WorkerAnimatorController();

}  // namespace content
