// Where a scene object is: local position, rotation and scale under an ordered parent-child hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkPoseDirty();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        MarkPoseDirty();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkPoseDirty();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e.x, e.y, e.z)); }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
    }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);

    // Goes up whenever this transform's world pose may have changed (its own or one above it moved), so a
    // reader that noted it can tell, without any arithmetic, that nothing has moved since.
    std::uint32_t poseStamp() const {
        if (parent_ && poseDirty_) WorldPose();
        return poseStamp_;
    }

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise; may change which scene the
    // object is in and whether it is active in its hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Runtime;
    // The world pose is kept until this transform or one above it changes. A transform whose pose is out
    // of date has every descendant's out of date too, so marking can stop at one already marked.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Pose& WorldPose() const;
    // This transform changed: its stamp goes up, and so do those of the descendants whose kept pose it
    // puts out of date. A pose that is out of date already has had its stamp raised since it was read.
    void MarkPoseDirty() {
        ++poseStamp_;
        if (!poseDirty_) MarkPoseDirtyBelow();
    }
    void MarkPoseDirtyBelow();

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    mutable Pose world_;
    mutable bool poseDirty_ = true;
    std::uint32_t poseStamp_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
