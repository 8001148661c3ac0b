// Meshes on the GPU: each mesh's vertices, normals, colours (white when it has none) and sub-mesh triangles
// go up once and are drawn from there; a mesh whose data was replaced since (new vertex, colour or triangle
// lists) goes up again.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace engine {
class Mesh;
}

namespace engine::sdl_gl {

class MeshCache {
public:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        struct Range {
            std::size_t firstIndex;
            int count;
        };
        std::vector<Range> subMeshes;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's buffers, uploaded on first use; null for a mesh without vertices.
    const GpuMesh* Get(const Mesh& mesh);
    // Uploads so far, re-uploads included.
    int uploadCount() const { return uploads_; }
    std::size_t size() const { return meshes_.size(); }

private:
    // What identifies the mesh's current data: the lists a mesh replaces wholesale when it changes.
    struct Signature {
        const void* vertices;
        std::size_t vertexCount;
        const void* normals;
        const void* colors;
        std::vector<std::pair<const void*, std::size_t>> subMeshes;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        Signature signature;
        GpuMesh gpu;
    };

    static Signature SignatureOf(const Mesh& mesh);
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::map<const Mesh*, Entry> meshes_;
    int uploads_ = 0;
};

}  // namespace engine::sdl_gl
