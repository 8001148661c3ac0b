// World placement from the parent chain, and re-parenting that keeps the world pose.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// An axis scaled to zero gives 0 instead of an infinity or NaN, so poses under a flattened parent
// stay finite.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// Composed level by level in the same order as a walk up the parent chain would, so a kept pose holds
// exactly the values a fresh walk gives.
const Transform::Pose& Transform::WorldPose() const {
    if (!poseDirty_) return world_;
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // The climb stops at the nearest ancestor whose pose is still kept. With a parent at x =
        // 10, unrotated and scaled by 2, a local x of 1 lands at 10 + 2 * 1 = 12.
        const Pose& above = parent_->WorldPose();
        world_.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition_);
        world_.rotation = above.rotation * localRotation_;
        // Scales multiply axis by axis and ignore rotation, so the skew that a rotated child gets
        // under an unevenly scaled parent is not represented.
        world_.scale = Vector3::Scale(above.scale, localScale_);
    }
    poseDirty_ = false;
    return world_;
}

// Raises the stamp of each child it newly marks, but leaves this transform's own stamp to the
// caller.
void Transform::MarkPoseDirtyBelow() {
    poseDirty_ = true;
    for (Transform* child : children_)
        if (!child->poseDirty_) {
            ++child->poseStamp_;
            child->MarkPoseDirtyBelow();
        }
}

Vector3 Transform::position() const { return parent_ ? WorldPose().position : localPosition_; }

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkPoseDirty();
}

Quaternion Transform::rotation() const { return parent_ ? WorldPose().rotation : localRotation_; }

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse has to stand on the left to
    // recover the local part.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->WorldPose().rotation) * world : world;
    MarkPoseDirty();
}

Vector3 Transform::lossyScale() const { return parent_ ? WorldPose().scale : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Pose& pose = WorldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Pose& pose = WorldPose();
    // Undoes TransformPoint in reverse order: offset first, then rotation, then scale. With the
    // parent at x = 10 and scale 2, world 12 becomes (12 - 10) / 2 = 1.
    const Vector3 unrotated = Quaternion::Inverse(pose.rotation) * (world - pose.position);
    const Vector3& s = pose.scale;
    return {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y), SafeDivide(unrotated.z, s.z)};
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the current rotation
    // stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which lets SetParent refuse self-parenting with the
// same check as parenting under a descendant.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent {} under its own descendant {}", gameObject()->name(),
                   parent->gameObject()->name());
        return;
    }
    if (gameObject()->destroying_ || (parent && parent->gameObject()->destroying_)) {
        Log::Error("Cannot move {} while it or its new parent is being destroyed", gameObject()->name());
        return;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Runtime& rt = Runtime::Current();
    GameObject* object = gameObject();
    Scene* oldScene = object->scene();
    rt.DetachFromScene(object);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        Scene* scene = parent->gameObject()->scene();
        if (scene != oldScene) {
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->gameObject()->scene_ = scene;
                for (Transform* c : t->children_) stack.push_back(c);
            }
        }
    } else {
        parent_ = nullptr;
        if (oldScene) oldScene->roots_.push_back(object);
    }
    GameObject::TouchStructure(object);  // where it hangs now
    MarkPoseDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        SetLocalScale(
            {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)});
    }
    rt.RefreshActivation(object);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        siblings = &parent_->children_;
    } else if (gameObject()->scene()) {
        for (GameObject* o : gameObject()->scene()->roots_) roots.push_back(o->transform());
        siblings = &roots;
    }
    // An object with neither a parent nor a scene has no siblings and reports 0.
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (gameObject()->scene())
        move(gameObject()->scene()->roots_, gameObject());
    GameObject::TouchStructure(gameObject());  // the drawing order changed
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Among children with the same name the first in sibling order wins, and the search does
        // not back up to try another if the rest of the path fails below it.
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null, not the transform itself.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
