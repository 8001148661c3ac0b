/*
 * Gathers debug lines in world space into one static list that is rebuilt on each Collect. Collect
 * empties the list and runs the drawers, which set a colour and pose and then call the draw
 * methods; each line is stored with the pose applied and its colour copied, so later changes don't
 * touch it. The pose is reset before each drawer, but the colour carries over from the last one.
 * The state is static and unlocked, so calls must not overlap across threads.
 */
#include "engine/render/Gizmos.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine {

void Gizmos::SetEnabled(bool on) {
    enabled_ = on;
    // Empties the list at once, so Lines() shows nothing stale before the next Collect.
    if (!on) lines_.clear();
}

void Gizmos::SetMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    position_ = position;
    rotation_ = rotation;
    scale_ = scale;
}

Vector3 Gizmos::Apply(const Vector3& local) {
    // Scale comes first, along the local axes, then rotation, then position.
    return position_ + rotation_ * Vector3(local.x * scale_.x, local.y * scale_.y, local.z * scale_.z);
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    if (!enabled_) return;
    lines_.push_back({Apply(from), Apply(to), color_});
}

void Gizmos::DrawWireMesh(const Mesh& mesh) {
    if (!enabled_) return;
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<int> triangles = mesh.triangles();
    std::set<std::pair<int, int>> edges;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // The remainder closes the triangle: 0-1, 1-2, 2-0.
            const int a = triangles[t + k], b = triangles[t + (k + 1) % 3];
            if (a < 0 || b < 0 || a >= static_cast<int>(vertices.size()) || b >= static_cast<int>(vertices.size()))
                continue;
            // Ordering the pair makes 1-2 and 2-1 one edge, so triangles 0,1,2 and 2,1,3 give five
            // lines, not six.
            if (edges.insert({std::min(a, b), std::max(a, b)}).second) DrawLine(vertices[a], vertices[b]);
        }
}

Gizmos::Token Gizmos::AddDrawer(std::function<void()> draw) {
    // Tokens start at 1 and aren't reused, so an old token cannot remove a newer drawer.
    drawers_.emplace_back(++lastToken_, std::move(draw));
    return lastToken_;
}

void Gizmos::RemoveDrawer(Token token) {
    std::erase_if(drawers_, [token](const auto& d) { return d.first == token; });
}

void Gizmos::Collect() {
    lines_.clear();
    // Comes after the clear, so lines are dropped even while gizmos are off.
    if (!enabled_) return;
    // Over a copy: a drawer may add or remove drawers.
    const auto drawers = drawers_;
    for (const auto& [token, draw] : drawers) {
        ResetMatrix();
        draw();
    }
}

}  // namespace engine
