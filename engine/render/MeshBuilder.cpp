// The solids of the mesh builder and the occlusion bake. Front faces wind so that, with the plain cross
// product, (b - a) x (c - a) points out of the solid; the renderer culls by that rule.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 Unit(int axis, float sign) {
    Vector3 v = Vector3::zero;
    Axis(v, axis) = sign;
    return v;
}

Color Shade(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

float Smooth(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

MeshBuilder& MeshBuilder::Face(std::vector<Vector3> corners, const Vector3& outward, const Color& color) {
    AddFace(corners.data(), static_cast<int>(corners.size()), outward, color);
    return *this;
}

void MeshBuilder::AddFace(const Vector3* corners, int count, const Vector3& outward, const Color& color) {
    // Walked backwards when given the other way round, so it still faces along outward.
    const Vector3 turn = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool reversed = Vector3::Dot(turn, outward) < 0.0f;
    const int first = vertexCount();
    const Vector3 normal = outward.Normalized();
    for (int i = 0; i < count; ++i) {
        vertices_.push_back(corners[reversed ? count - 1 - i : i]);
        normals_.push_back(normal);
        colors_.push_back(color);
    }
    for (int i = 1; i + 1 < count; ++i) {
        triangles_.push_back(first);
        triangles_.push_back(first + i);
        triangles_.push_back(first + i + 1);
    }
}

MeshBuilder& MeshBuilder::Box(const Vector3& size, const Part& at, float bevel) {
    const Vector3 h = size * 0.5f;
    const float cut = std::clamp(bevel, 0.0f, 0.8f * std::min({h.x, h.y, h.z}));
    // Most parts stand square to the house: no need to turn every corner.
    const bool square = at.rotation.w == 1.0f;
    auto place = [&](const Vector3& local) { return at.center + (square ? local : at.rotation * local); };
    auto turn = [&](const Vector3& n) { return square ? n : at.rotation * n; };
    // The corner of signs s pushed out to the full half-size along one axis, inset by the cut on the others.
    auto point = [&](const Vector3& s, int axis) {
        Vector3 p(s.x * (h.x - cut), s.y * (h.y - cut), s.z * (h.z - cut));
        Axis(p, axis) = Axis(s, axis) * Axis(h, axis);
        return place(p);
    };
    if (cut <= 0.0f) {
        // The plain box keeps its faces in the order of the solids before bevels existed.
        auto corner = [&](float sx, float sy, float sz) { return place({sx * h.x, sy * h.y, sz * h.z}); };
        const Vector3 faces[6][4] = {
            {corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1)},
            {corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1)},
            {corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)},
            {corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)},
            {corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)},
            {corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1)},
        };
        const Vector3 normals[6] = {Vector3::right, Vector3::left,    Vector3::up,
                                    Vector3::down,  Vector3::forward, Vector3::back};
        for (int i = 0; i < 6; ++i) AddFace(faces[i], 4, turn(normals[i]), at.color);
        return *this;
    }
    const Color rim = Shade(at.color, 0.86f);
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3;
        const int v = (a + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // The face itself, inset by the cut.
            Vector3 corners[4];
            int n = 0;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vector3 signs = Unit(a, s);
                Axis(signs, u) = su;
                Axis(signs, v) = sv;
                corners[n++] = point(signs, a);
            }
            AddFace(corners, 4, turn(Unit(a, s)), at.color);
        }
        // The four cut edges that run along axis a.
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                Vector3 low = Unit(u, su) + Unit(v, sv) + Unit(a, -1.0f);
                Vector3 high = Unit(u, su) + Unit(v, sv) + Unit(a, 1.0f);
                const Vector3 edge[4] = {point(low, u), point(high, u), point(high, v), point(low, v)};
                AddFace(edge, 4, turn(Unit(u, su) + Unit(v, sv)), rim);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vector3 s(sx, sy, sz);
                const Vector3 tip[3] = {point(s, 0), point(s, 1), point(s, 2)};
                AddFace(tip, 3, turn(s), rim);
            }
    return *this;
}

MeshBuilder& MeshBuilder::Prism(const Vector3& size, const Part& at) {
    const Vector3 h = size * 0.5f;
    const Vector3 left(-h.x, -h.y, 0.0f);
    const Vector3 right(h.x, -h.y, 0.0f);
    const Vector3 apex(0.0f, h.y, 0.0f);
    const Vector3 front(0.0f, 0.0f, -h.z);
    const Vector3 back(0.0f, 0.0f, h.z);
    auto p = [&](const Vector3& section, const Vector3& end) {
        return at.center + at.rotation * (section + end);
    };
    auto turn = [&](const Vector3& n) { return at.rotation * n; };
    Face({p(left, front), p(apex, front), p(right, front)}, turn(Vector3::back), at.color);
    Face({p(left, back), p(right, back), p(apex, back)}, turn(Vector3::forward), at.color);
    Face({p(left, front), p(right, front), p(right, back), p(left, back)}, turn(Vector3::down), at.color);
    // Each slope faces out and up: perpendicular to its edge in the triangle's plane.
    Face({p(left, front), p(left, back), p(apex, back), p(apex, front)}, turn(Vector3(-size.y, h.x, 0.0f)),
         at.color);
    Face({p(right, front), p(apex, front), p(apex, back), p(right, back)}, turn(Vector3(size.y, h.x, 0.0f)),
         at.color);
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, const Part& at, int segments) {
    segments = std::max(3, segments);
    auto p = [&](float angle, float y) {
        return at.center + at.rotation * Vector3(std::cos(angle) * radius, y, std::sin(angle) * radius);
    };
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    std::vector<Vector3> top;
    std::vector<Vector3> bottom;
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const float mid = a0 + step * 0.5f;
        Face({p(a0, -height * 0.5f), p(a1, -height * 0.5f), p(a1, height * 0.5f), p(a0, height * 0.5f)},
             at.rotation * Vector3(std::cos(mid), 0.0f, std::sin(mid)), at.color);
        top.push_back(p(a0, height * 0.5f));
        bottom.push_back(p(a0, -height * 0.5f));
    }
    Face(std::move(top), at.rotation * Vector3::up, at.color);
    Face(std::move(bottom), at.rotation * Vector3::down, at.color);
    return *this;
}

MeshBuilder& MeshBuilder::BakeOcclusion(float groundHeight) {
    if (vertices_.empty()) return *this;
    float base = vertices_.front().y;
    for (const Vector3& v : vertices_) base = std::min(base, v.y);
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float y = vertices_[i].y;
        // Where a piece meets what it stands on, and close to the ground, less sky reaches it.
        float open = 0.74f + 0.26f * Smooth(0.0f, 1.4f, y - base);
        open *= 0.72f + 0.28f * Smooth(0.0f, 2.5f, y + groundHeight);
        if (normals_[i].y < -0.5f) open *= 0.6f;
        colors_[i].a = open;
    }
    return *this;
}

std::unique_ptr<Mesh> MeshBuilder::Finish(std::string name) {
    const bool plain = std::all_of(colors_.begin(), colors_.end(), [](const Color& c) {
        return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    });
    auto mesh = std::make_unique<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices_));
    mesh->SetNormals(std::move(normals_));
    if (!plain) mesh->SetColors(std::move(colors_));
    mesh->SetTriangles(std::move(triangles_), 0);
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    triangles_.clear();
    return mesh;
}

std::unique_ptr<Mesh> MeshBuilder::SoftPatch(Vector2 size, float fade, std::string name) {
    constexpr int kCornerSteps = 4;
    const float hx = size.x * 0.5f;
    const float hz = size.y * 0.5f;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    // The inner rectangle, then the rim around it: per corner a quarter circle of kCornerSteps + 1 points.
    const Vector3 inner[4] = {{hx, 0, hz}, {-hx, 0, hz}, {-hx, 0, -hz}, {hx, 0, -hz}};
    for (const Vector3& c : inner) {
        vertices.push_back(c);
        colors.push_back({0, 0, 0, 1});
    }
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            const float angle =
                (static_cast<float>(corner) + static_cast<float>(s) / kCornerSteps) * Mathf::PI * 0.5f;
            vertices.push_back(inner[corner] + Vector3(std::cos(angle), 0, std::sin(angle)) * fade);
            colors.push_back({0, 0, 0, 0});
        }
    }
    std::vector<Vector3> normals(vertices.size(), Vector3::up);
    // Seen from above, (b - a) x (c - a) must point up.
    std::vector<int> triangles = {0, 2, 1, 0, 3, 2};
    const int rimCount = 4 * (kCornerSteps + 1);
    for (int r = 0; r < rimCount; ++r) {
        const int corner = r / (kCornerSteps + 1);
        const int a = 4 + r;
        const int b = 4 + (r + 1) % rimCount;
        const int nextCorner = ((r + 1) % rimCount) / (kCornerSteps + 1);
        // The fan around each inner corner, then the strip along the edge to the next corner.
        triangles.insert(triangles.end(), {corner, b, a});
        if (nextCorner != corner) triangles.insert(triangles.end(), {corner, nextCorner, b});
    }
    auto mesh = std::make_unique<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles), 0);
    return mesh;
}

}  // namespace engine
