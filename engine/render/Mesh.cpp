// Mesh data; the solid generators come from the mesh builder.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

// Shared empty values let the getters return a reference even for an index out of range.
const std::vector<int> kNoTriangles;
const std::vector<Vector3> kNoDeltas;
const std::string kNoName;

bool IndicesFit(const std::vector<int>& triangles, std::size_t vertexCount) {
    // The sign is tested before the cast, which would turn -1 into a huge index. An empty list
    // fits any mesh.
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertexCount; });
}

}  // namespace

Mesh::Mesh(std::string name) : Asset(std::move(name)) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Normals and colours survive when the count stays the same, even if positions moved; call
    // RecalculateNormals after changing the shape.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    // Keeps the rule that stored indices lie within the vertices, which RecalculateNormals relies
    // on when it indexes unchecked. One bad index empties its whole sub-mesh, but the slot stays
    // so the other sub-meshes keep their numbers.
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        if (IndicesFit(subMeshes_[s], vertices_.size())) continue;
        Log::Error("Mesh {}: sub-mesh {} points past the {} new vertices and was emptied", name(), s,
                   vertices_.size());
        subMeshes_[s].clear();
    }
    // Keeps one offset per vertex. A shape of the wrong length keeps its name and index but no
    // longer moves anything.
    for (auto& shape : blendShapes_)
        if (shape.deltas.size() != vertices_.size()) shape.deltas.assign(vertices_.size(), Vector3::zero);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    // Unlike SetColors, an empty list is refused here while the mesh has vertices.
    if (normals.size() != vertices_.size()) {
        Log::Error("Mesh {}: {} normals for {} vertices", name(), normals.size(), vertices_.size());
        return;
    }
    normals_ = std::move(normals);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Log::Error("Mesh {}: {} colours for {} vertices", name(), colors.size(), vertices_.size());
        return;
    }
    colors_ = std::move(colors);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
    for (const auto& sub : subMeshes_) {
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const auto a = static_cast<std::size_t>(sub[t]);
            const auto b = static_cast<std::size_t>(sub[t + 1]);
            const auto c = static_cast<std::size_t>(sub[t + 2]);
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger faces weigh more in the shared normal. Legs of 2 and 3 at a right angle give
            // length 6.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) n = n.Normalized();
    normals_ = std::move(sums);
}

// Shrinking drops the triangles of the removed sub-meshes; growing adds empty ones, and a negative
// count acts as 0.
void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<std::size_t>(std::max(0, count))); }

// The vertices must be set first, since indices are checked against them. All checks run before
// anything changes, so a refused call leaves the mesh as it was.
bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh {}: there is no sub-mesh {}", name(), subMesh);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh {}: {} indices do not make whole triangles", name(), triangles.size());
        return false;
    }
    if (!IndicesFit(triangles, vertices_.size())) {
        Log::Error("Mesh {}: a triangle points past the {} vertices", name(), vertices_.size());
        return false;
    }
    // Setting sub-mesh 3 on a mesh with one sub-mesh also creates 1 and 2, both empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex: starting from a default box would keep that box's centre inside,
    // even far from the mesh.
    Bounds box(vertices_.front(), Vector3::zero);
    for (const Vector3& v : vertices_) box.Encapsulate(v);
    bounds_ = box;
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<Vector3> deltaVertices) {
    if (deltaVertices.size() != vertices_.size()) {
        Log::Error("Mesh {}: blend shape {} has {} offsets for {} vertices", name(), shapeName,
                   deltaVertices.size(), vertices_.size());
        return -1;
    }
    blendShapes_.push_back({std::move(shapeName), std::move(deltaVertices)});
    return blendShapeCount() - 1;
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return kNoName;
    return blendShapes_[static_cast<std::size_t>(index)].name;
}

// With duplicate names the first shape added wins; an unknown name gives -1.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes_[static_cast<std::size_t>(i)].name == shapeName) return i;
    return -1;
}

const std::vector<Vector3>& Mesh::GetBlendShapeDeltas(int index) const {
    if (index < 0 || index >= blendShapeCount()) return kNoDeltas;
    return blendShapes_[static_cast<std::size_t>(index)].deltas;
}

std::unique_ptr<Mesh> Mesh::Box(const Vector3& size, const Vector3& center) {
    return MeshBuilder().Box(size, {center}).Finish("Box");
}

std::unique_ptr<Mesh> Mesh::Prism(const Vector3& size, const Vector3& center) {
    return MeshBuilder().Prism(size, {center}).Finish("Prism");
}

// Appends a second copy of the vertices with smoothed normals, and one sub-mesh that repeats all
// triangles on that copy. The original vertices keep their own normals.
int Mesh::BakeOutlineSubMesh() {
    // A repeated call returns the sub-mesh already baked instead of doubling the vertices again.
    if (outlineSubMesh_ >= 0 && outlineSubMesh_ < subMeshCount()) return outlineSubMesh_;
    const std::size_t n = vertices_.size();
    const bool skinned = boneIndices_.size() == n;
    // Faces meet where vertices share a position (and, on a skinned mesh, a bone).
    std::map<std::tuple<float, float, float, int>, Vector3> sums;
    auto keyOf = [&](std::size_t i) {
        return std::make_tuple(vertices_[i].x, vertices_[i].y, vertices_[i].z, skinned ? boneIndices_[i] : 0);
    };
    // Positions must match exactly to be joined. At a cube's corner the split normals along x, y
    // and z sum to (1, 1, 1), normalised to about 0.577 each; all copies at that corner share this
    // direction, so moving them along it opens no gap.
    for (std::size_t i = 0; i < n; ++i) sums[keyOf(i)] += i < normals_.size() ? normals_[i] : Vector3::up;
    std::vector<Vector3> vertices = vertices_;
    std::vector<Vector3> normals = normals_;
    // Pads missing normals with up, so the appended ones line up with the vertices from index n
    // on.
    normals.resize(n, Vector3::up);
    for (std::size_t i = 0; i < n; ++i) {
        vertices.push_back(vertices_[i]);
        normals.push_back(sums[keyOf(i)].Normalized());
    }
    std::vector<int> hull;
    // The copy of vertex i sits at i + n: with 8 vertices, index 2 becomes 10.
    for (const auto& sub : subMeshes_)
        for (int index : sub) hull.push_back(index + static_cast<int>(n));
    if (skinned) {
        std::vector<int> bones = boneIndices_;
        bones.insert(bones.end(), boneIndices_.begin(), boneIndices_.end());
        boneIndices_ = std::move(bones);
    }
    // The order matters: SetNormals and SetTriangles check against the vertex count, and the
    // hull's indices fit only once it has doubled. Existing triangles stay valid because vertices
    // were only appended.
    SetVertices(std::move(vertices));
    SetNormals(std::move(normals));
    // Read before SetTriangles, which adds the sub-mesh at exactly this index.
    outlineSubMesh_ = subMeshCount();
    SetTriangles(std::move(hull), outlineSubMesh_);
    return outlineSubMesh_;
}

}  // namespace engine
