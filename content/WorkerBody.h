// The worker drawn as a person: its animated skeleton and skinned body, its skin and equipment modules, the
// outline shown while held, the level-end celebration, and the puffs of its arrival and its merges.
#pragma once

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace content {

// Adds everything above to the worker template's root.
void BuildWorkerBody(engine::GameObject& root);

// The pooled effects the worker spawns: a puff where it appears, sparkles where a merge lands.
const engine::Template* WorkerSpawnEffect();
const engine::Template* WorkerMergeEffect();

}  // namespace content
