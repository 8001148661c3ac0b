// World placement from the parent chain, and re-parenting that keeps the world pose.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// One walk to the root for all three: composing them level by level in the same order as the single
// getters would gives the same values without walking the hierarchy once per level.
void Transform::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        scale = localScale_;
        return;
    }
    parent_->WorldPose(position, rotation, scale);
    position = position + rotation * Vector3::Scale(scale, localPosition_);
    rotation = rotation * localRotation_;
    scale = Vector3::Scale(scale, localScale_);
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p;
    Quaternion r;
    Vector3 s;
    WorldPose(p, r, s);
    return p + r * Vector3::Scale(s, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p;
    Quaternion r;
    Vector3 s;
    WorldPose(p, r, s);
    const Vector3 unrotated = Quaternion::Inverse(r) * (world - p);
    return {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y), SafeDivide(unrotated.z, s.z)};
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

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
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                       SafeDivide(worldScale.z, ps.z)};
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
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
