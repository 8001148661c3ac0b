// The worker template's working half: the animator with the hand the tools hang in, the walking module
// with its agent, the two work processors and the equipment module. The worker template calls it.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Animator bool names the processors and the walk set.
inline constexpr char kRunAnimation[] = "IsRunning";
inline constexpr char kWorkAnimation[] = "IsWorking";
inline constexpr char kCarryAnimation[] = "IsCarrying";

void AddWorkModules(engine::GameObject& root);

}  // namespace content
