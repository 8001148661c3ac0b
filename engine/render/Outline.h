// A character's outline: while enabled, each renderer on or below it draws its outline hull once more with
// the outline material, pushed out along smoothed normals, so the silhouette gets a bright rim.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Material;
class Renderer;

class Outline : public Behaviour {
public:
    static constexpr const char* kShader = "Outline";
    static constexpr const char* kWidthProperty = "_OutlineWidth";

    Outline() { SkipFrameCallbacks(); }

    // Set in content: a material of the "Outline" shader.
    Material* outlineMaterial = nullptr;

    // Finds the renderers on and below this object again and gives their meshes an outline hull; call it
    // after a mesh changed.
    void RefreshRenderers();
    // Puts the outline material at the end of each renderer's material list (once), after a list was
    // replaced; does nothing while disabled.
    void ApplyOutlineMaterials();
    // The renderers found at the last refresh that are still alive and still below this object.
    std::vector<Renderer*> renderers() const;

protected:
    void OnEnable() override { ApplyOutlineMaterials(); }
    void OnDisable() override { RemoveOutlineMaterials(); }

private:
    void RemoveOutlineMaterials();
    // Pieces of equipment go back to the pool and may be destroyed with it.
    std::vector<Ref<Renderer>> renderers_;
};

}  // namespace engine
