// A mesh: vertices with normals and colours, triangles split into sub-meshes (one per material slot), blend
// shapes and the local bounds. Generators make the simple solids that content builds houses from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {});

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Recalculates the bounds. Triangles that point past the new vertex count are dropped, with an error.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    // One per vertex; a list of another length is refused with an error.
    void SetNormals(std::vector<Vector3> normals);
    // Flat or smooth as the triangles share vertices: each vertex gets the average of its triangles' faces.
    void RecalculateNormals();
    // One per vertex, or none (every vertex white); the lit shader takes rgb as a tint of the material's
    // colour and alpha as how open the surface is to the sky (1 open, 0 fully occluded).
    const std::vector<Color>& colors() const { return colors_; }
    // A list of another length than the vertices is refused with an error.
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // New sub-meshes start empty; dropped ones take their triangles with them.
    void SetSubMeshCount(int count);
    // Three indices per triangle, each a vertex index; anything else is refused with an error. Grows the
    // sub-mesh count when needed.
    bool SetTriangles(std::vector<int> triangles, int subMesh = 0);
    // Empty for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> triangles() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // A blend shape: one offset per vertex, applied by its renderer's weight (0..100).
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Refused with an error when the offsets do not match the vertices; returns the new shape's index or -1.
    int AddBlendShape(std::string shapeName, std::vector<Vector3> deltaVertices);
    const std::string& GetBlendShapeName(int index) const;
    // -1 when there is none of that name.
    int GetBlendShapeIndex(const std::string& shapeName) const;
    const std::vector<Vector3>& GetBlendShapeDeltas(int index) const;

    // Rigid skinning: the bone each vertex follows (an index into its skinned renderer's bones), and each
    // bone's pose in the mesh's space when the mesh was made. Empty for a mesh no bone moves.
    struct BindPose {
        Vector3 position;
        Quaternion rotation;
    };
    const std::vector<int>& boneIndices() const { return boneIndices_; }
    void SetBoneIndices(std::vector<int> indices) { boneIndices_ = std::move(indices); }
    const std::vector<BindPose>& bindposes() const { return bindposes_; }
    void SetBindPoses(std::vector<BindPose> poses) { bindposes_ = std::move(poses); }

    // The sub-mesh an outline draws: every triangle again, over vertices of their own whose normals are
    // averaged where faces meet, so a hull pushed out along them has no cracks at the corners. Made on the
    // first call (as the last sub-mesh), found again after; -1 before.
    int outlineSubMesh() const { return outlineSubMesh_; }
    int BakeOutlineSubMesh();

    // A box of the given size around center, with flat faces (four vertices each) and one sub-mesh.
    static std::unique_ptr<Mesh> Box(const Vector3& size, const Vector3& center = Vector3::zero);
    // A gable: a triangle of width size.x and height size.y (apex on top, centred), drawn out along z by
    // size.z, around center; flat faces, one sub-mesh.
    static std::unique_ptr<Mesh> Prism(const Vector3& size, const Vector3& center = Vector3::zero);

private:
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::vector<int> boneIndices_;
    std::vector<BindPose> bindposes_;
    int outlineSubMesh_ = -1;
};

}  // namespace engine
