// Debug drawing for developers: coloured lines in the world, a mesh's edges under a pose, collected each
// frame from the registered drawers and drawn by the window over the scene. Off unless developer mode turns
// it on; then nothing is collected and drawers cost nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

class Gizmos {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };
    using Token = std::uint64_t;

    static bool enabled() { return enabled_; }
    static void SetEnabled(bool on);

    // The colour and pose of what is drawn next; the pose stays as set.
    static void SetColor(const Color& c) { color_ = c; }
    static void SetMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static void ResetMatrix() { SetMatrix(Vector3::zero, Quaternion::identity, Vector3::one); }

    // In the current pose; nothing while gizmos are off.
    static void DrawLine(const Vector3& from, const Vector3& to);
    // Every triangle edge of the mesh, each shared edge once.
    static void DrawWireMesh(const Mesh& mesh);

    // A drawer runs once a frame, when the frame's lines are collected.
    static Token AddDrawer(std::function<void()> draw);
    static void RemoveDrawer(Token token);

    // Starts the frame's lines afresh and runs every drawer; the window calls it before drawing.
    static void Collect();
    static const std::vector<Line>& Lines() { return lines_; }

private:
    static Vector3 Apply(const Vector3& local);

    static inline bool enabled_ = false;
    static inline Color color_ = Color::white;
    static inline Vector3 position_ = Vector3::zero;
    static inline Quaternion rotation_ = Quaternion::identity;
    static inline Vector3 scale_ = Vector3::one;
    static inline std::vector<Line> lines_;
    static inline std::vector<std::pair<Token, std::function<void()>>> drawers_;
    static inline Token lastToken_ = 0;
};

}  // namespace engine
