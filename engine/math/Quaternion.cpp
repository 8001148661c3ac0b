// Rotations: conversions to and from Euler angles and look directions, and interpolation. The conversions
// work in double so that round trips through Euler angles stay within float precision.
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Builds rotations from an axis, Euler angles or a look direction, reads Euler angles back, and
// blends between rotations. Euler and EulerAngles share one order, Ry * Rx * Rz, so a change to
// either must be matched in the other. A quaternion and its negative are the same rotation, which
// is why the blends may flip an input's sign and Angle ignores the sign. Inputs too short to give
// a direction mostly fall back to identity, and the tests are written as !(x > limit) so that NaN
// takes the same way out.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// Double-precision vector for LookRotation, whose products and square roots would lose digits in
// float.
struct Dir {
    double x, y, z;
};

Dir Cross(const Dir& a, const Dir& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double SqrLength(const Dir& a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
Dir Scaled(const Dir& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// Degrees wrapped into [0, 360) as a float; the float rounding could otherwise yield 360 itself.
float WrapDegrees(double radians) {
    double deg = std::fmod(radians / kDegToRad, 360.0);
    // fmod keeps the sign of its input, so -30 arrives here negative and becomes 330.
    if (deg < 0.0) deg += 360.0;
    const float result = static_cast<float>(deg + 0.0);  // + 0.0 turns -0 into 0
    // For example, -1e-9 becomes 359.999999999 above, and the nearest float to that is 360.
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Scale(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Add(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                 static_cast<double>(axis.z) * axis.z);
    if (!(len > 1e-12)) return identity;
    const double half = degrees * kDegToRad * 0.5;
    // Dividing by the length here normalises the axis in the same step, so (0, 2, 0) turns exactly
    // as (0, 1, 0) does. For 90 degrees about it, y and w both come out near 0.7071.
    const double s = std::sin(half) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * kDegToRad * 0.5, hy = yDeg * kDegToRad * 0.5, hz = zDeg * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, multiplied out.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Dividing by the length first lets a scaled quaternion give the same angles; a zero one has
    // no length to divide by.
    if (!(n > 0.0)) return Vector3::zero;
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;

    // The rotation matrix is Ry * Rx * Rz; its (1,2) entry is -sin(pitch).
    const double sinX = std::clamp(2.0 * (qw * qx - qy * qz), -1.0, 1.0);
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    // This close to vertical, within about 0.08 degrees, the entries used below all shrink towards
    // zero with cos(pitch), and atan2 would return mostly rounding noise.
    if (std::fabs(sinX) > 0.999999) {
        // Straight up or down: y and z turn about the same axis, so give it all to y.
        return {WrapDegrees(std::copysign(kPi / 2.0, sinX)), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
    }
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // asin keeps pitch within 90 degrees of level, so cos(pitch) is positive and cancels inside
    // each atan2 pair. A pitch of -10 is returned as 350.
    return {WrapDegrees(std::asin(sinX)), WrapDegrees(std::atan2(m02, m22)),
            WrapDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Dir f{forward.x, forward.y, forward.z};
    const double fLen2 = SqrLength(f);
    if (!(fLen2 > 1e-20)) return identity;
    f = Scaled(f, 1.0 / std::sqrt(fLen2));

    // The first up that is not parallel to forward gives the right axis.
    const Dir candidates[] = {{up.x, up.y, up.z}, {0.0, 1.0, 0.0}, {0.0, 0.0, f.y > 0.0 ? -1.0 : 1.0}};
    // With forward straight up or down and no other usable up, the third candidate makes the right
    // axis (1, 0, 0) in both cases.
    Dir r{1.0, 0.0, 0.0};
    for (const Dir& u : candidates) {
        const double uLen2 = SqrLength(u);
        if (!(uLen2 > 1e-20)) continue;
        const Dir c = Cross(Scaled(u, 1.0 / std::sqrt(uLen2)), f);
        const double cLen2 = SqrLength(c);
        // Both vectors have unit length, so cLen2 is the squared sine of the angle between them.
        // Below the limit they are too nearly parallel to fix a right axis, and the next candidate
        // is tried.
        if (cLen2 > 1e-10) {
            r = Scaled(c, 1.0 / std::sqrt(cLen2));
            break;
        }
    }
    // Already of unit length, since f and r are perpendicular unit vectors. It replaces the
    // caller's up, which need not be at right angles to forward.
    const Dir u = Cross(f, r);

    // The matrix with columns right, up, forward, converted to a quaternion.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    double qx, qy, qz, qw;
    const double trace = m00 + m11 + m22;
    // The trace equals 4w² - 1, so a positive one means w is above 0.5. In each branch s is four
    // times the component found first, and the branches pick one of at least about 0.5, so the
    // divisions never meet a tiny s. Identity has trace 3, giving s = 4 and w = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    // Takes out the small length error left by rounding to float.
    return Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    // A zero quaternion has no inverse; only its signs change, which avoids dividing by zero.
    if (!(n > 0.0f)) return {-q.x, -q.y, -q.z, q.w};
    // Dividing by the squared length keeps this right for non-unit input: w = 2 alone gives w =
    // 0.5, and their product is 1.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Abs treats q and -q as one rotation, and Min keeps a dot rounded above 1 from making acos
    // return NaN. Both inputs are taken to have unit length.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees are reported as exactly 0, which RotateTowards relies
    // on.
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    Quaternion to = b;
    // A negative dot means b is written on the far side; negating it keeps the rotation but makes
    // the blend take the shorter way round.
    if (cosTheta < 0.0f) {
        cosTheta = -cosTheta;
        to = Scale(b, -1.0f);
    }
    if (cosTheta > 0.9995f) return LerpUnclamped(a, to, t);  // too close for sin(theta) to divide by
    const double theta = std::acos(static_cast<double>(cosTheta));
    const double sinTheta = std::sin(theta);
    // At theta = 90 degrees and t = 0.5 both weights are about 0.7071. For t outside 0..1 one
    // weight turns negative and the rotation carries on past an end.
    const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    const auto wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Normalize(Add(Scale(a, wa), Scale(to, wb)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = Dot(a, b) < 0.0f ? Scale(b, -1.0f) : b;
    // The straight blend cuts inside the unit sphere, so it has to be normalised; unlike Slerp, it
    // does not turn at an even rate.
    return Normalize(Add(Scale(a, 1.0f - t), Scale(to, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below, and returns the target itself so that repeated steps settle
    // on it.
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with maxDegrees 30 give t = 1/3. Only the upper end is capped, so
    // a negative maxDegrees turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const double n = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                               static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
    // The squares are summed in double because those of components around 1e-25 would vanish in
    // float.
    if (!(n > 1e-30)) return identity;
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

// Rotates with two cross products instead of two quaternion products, which holds only for a unit
// quaternion. For 90 degrees about y and the point (0, 0, 1), t is about (1.414, 0, 0); the sum
// (0, 0, 1) + (1, 0, 0) + (0, 0, -1) gives (1, 0, 0).
Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, point);
    return point + rotation.w * t + Vector3::Cross(axis, t);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
