// Holds the mesh that its object's mesh renderer draws.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    Mesh* sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }

private:
    Mesh* sharedMesh_ = nullptr;
};

}  // namespace engine
