// Interleaved position, normal and colour buffers with one index range per sub-mesh.
#include "engine/backend/sdl_gl/MeshCache.h"

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine::sdl_gl {

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : meshes_) Release(entry.gpu);
}

// Reads addresses and sizes only, not vertex data, so the cost of checking grows just with the
// number of sub-meshes.
MeshCache::Signature MeshCache::SignatureOf(const Mesh& mesh) {
    Signature s{
        mesh.vertices().data(), mesh.vertices().size(), mesh.normals().data(), mesh.colors().data(), {}};
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        const auto& triangles = mesh.GetTriangles(i);
        s.subMeshes.emplace_back(triangles.data(), triangles.size());
    }
    return s;
}

// Map entries do not move when others are added, so the returned pointer stays good while further
// meshes are fetched; the scene's draw queue depends on this.
const MeshCache::GpuMesh* MeshCache::Get(const Mesh& mesh) {
    if (mesh.vertices().empty()) return nullptr;
    Signature signature = SignatureOf(mesh);
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end() && it->second.signature == signature) return &it->second.gpu;
    if (it == meshes_.end()) it = meshes_.emplace(&mesh, Entry{}).first;
    it->second.signature = std::move(signature);
    Upload(mesh, it->second.gpu);
    ++uploads_;
    return &it->second.gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // A non-zero vao means all three names exist. A re-upload keeps them and only replaces the
    // contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 10);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Normals and colours may be missing or shorter than the positions; each vertex left
        // without one gets up or white.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up;
        const Color c = i < colors.size() ? colors[i] : Color::white;
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z,
                                               c.r, c.g, c.b, c.a});
    }
    std::vector<unsigned> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        // The range starts at the number of indices gathered so far: sub-meshes of 6 and 3 indices
        // give {0, 6} and {6, 3}.
        gpu.subMeshes.push_back({indices.size(), static_cast<int>(triangles.size())});
        for (int index : triangles) indices.push_back(static_cast<unsigned>(index));
    }

    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Must happen while the vertex array is bound, since that object remembers the index buffer
    // and drawing later binds nothing else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    // Ten floats make 40 bytes per vertex: position at byte 0, normal at 12, colour at 24. The
    // insert above must keep the same order.
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroing the names makes a second call do nothing.
    gpu = {};
}

}  // namespace engine::sdl_gl
