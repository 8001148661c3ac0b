// Builds meshes out of simple solids (boxes with or without bevelled edges, gables, cylinders), each placed,
// turned and coloured on its own, all in one mesh: one draw for a whole wall with its piers and lintels.
// Faces are flat, so edges stay crisp under the sun; colours go into the vertex colours, and the baked
// occlusion into their alpha.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

class MeshBuilder {
public:
    // Where a solid goes in the mesh and what colour it has.
    struct Part {
        Vector3 center = Vector3::zero;
        Quaternion rotation = Quaternion::identity;
        Color color = Color::white;
    };

    // A box of the given size; with bevel > 0 its twelve edges are cut at 45 degrees by that much (at most
    // most of its thinnest half-size) and the cuts are a shade darker, so stacked boxes read as separate
    // pieces.
    MeshBuilder& Box(const Vector3& size, const Part& at, float bevel = 0.0f);
    // A gable: a triangle of width size.x and height size.y (apex on top, centred), drawn out along z.
    MeshBuilder& Prism(const Vector3& size, const Part& at);
    // An upright cylinder of flat sides around the part's centre.
    MeshBuilder& Cylinder(float radius, float height, const Part& at, int segments = 12);
    // A convex polygon, in any winding, turned to face along outward.
    MeshBuilder& Face(std::vector<Vector3> corners, const Vector3& outward, const Color& color);

    // How open each vertex is to the sky, into the colours' alpha: less near the mesh's own base, near the
    // ground (groundHeight is the world height of the mesh's origin above it) and on faces turned down.
    MeshBuilder& BakeOcclusion(float groundHeight);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // One sub-mesh; vertex colours only when some vertex is not plain white and open.
    std::unique_ptr<Mesh> Finish(std::string name);

    // A flat patch on the ground (y = 0) of the given size whose alpha fades from 1 inside to 0 over `fade`
    // beyond its edge, with rounded corners: a soft shadow under something standing there.
    static std::unique_ptr<Mesh> SoftPatch(Vector2 size, float fade, std::string name = "SoftPatch");

private:
    void AddFace(const Vector3* corners, int count, const Vector3& outward, const Color& color);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

}  // namespace engine
