// The workers' looks: one skin per level (the overall's colour, a cap or a hard hat in its own colour, a
// broader build at higher levels), the hammer every worker holds and the outline shown while one is held.
#pragma once

namespace engine {
class Material;
class Template;
}  // namespace engine

namespace content {

inline constexpr int kWorkerSkinCount = 10;

// Makes the skins "WorkerSkin1" to "WorkerSkin10" (once per run), which the worker stats name.
void RegisterWorkerSkins();
// The shared materials of the body slots that no skin replaces: bare skin, and boots, belt and eyes.
engine::Material* SkinToneMaterial();
engine::Material* DarkMaterial();
const engine::Template* HammerTemplate();
engine::Material* OutlineMaterial();

}  // namespace content
