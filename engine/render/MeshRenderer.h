// Draws the mesh of the mesh filter on its own object.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    // The filter's mesh, looked up at each call so a filter added later counts.
    const Mesh* DrawnMesh() const override;
};

}  // namespace engine
