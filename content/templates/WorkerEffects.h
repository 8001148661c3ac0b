// What the worker template carries beside its body: the drips and the two puddles that show the tap boost,
// and the holder that keeps the level label over the worker.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Adds the tap-boost visuals to the worker's root and a label holder on `label` that follows the root.
void AddWorkerEffects(engine::GameObject& root, engine::GameObject& label);

}  // namespace content
