// Physics queries as picking uses them: a sphere cast meets every collider on its way (callers sort by
// distance), layers and activity filter, a child's collider reports its parent's rigid body, and the swept
// sphere meets boxes exactly, edges and corners included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

SphereCollider* Ball(const char* name, const Vector3& at, float radius, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition(at);
    auto* collider = object->AddComponent<SphereCollider>();
    collider->radius = radius;
    return collider;
}

BoxCollider* Box(const char* name, const Vector3& at, const Vector3& size, const Quaternion& rotation = {}) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPositionAndRotation(at, rotation);
    auto* collider = object->AddComponent<BoxCollider>();
    collider->size = size;
    return collider;
}

std::vector<std::string> SortedNames(std::vector<RaycastHit> hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject()->name());
    return names;
}

// A row of targets along +z seen from a camera at the origin: the cast order is creation order, far first.
class CastScene : public ::testing::Test {
protected:
    Runtime runtime;
    SphereCollider* far = Ball("Far", {0, 0, 20}, 1);
    BoxCollider* middle = Box("Middle", {0.5f, 0, 10}, {2, 2, 2});
    SphereCollider* near = Ball("Near", {0, 0.9f, 5}, 0.5f);
    SphereCollider* aside = Ball("Aside", {3, 0, 8}, 0.5f);
    Ray ray{Vector3::zero, Vector3::forward};
};

TEST_F(CastScene, SphereCastFindsEverythingOnTheWayAndSortsByDistance) {
    const std::vector<RaycastHit> hits = Physics::SphereCastAll(ray, 0.5f);
    ASSERT_EQ(hits.size(), 3u) << "Aside is 3 units off the line, beyond both radii";
    EXPECT_EQ(hits[0].collider, far) << "hits come in the cast's order";
    EXPECT_EQ(SortedNames(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));

    for (const RaycastHit& h : hits) {
        if (h.collider == far) {
            EXPECT_NEAR(h.distance, 18.5f, 1e-4f);
            EXPECT_NEAR(h.point.z, 19.0f, 1e-4f);
        } else if (h.collider == middle) {
            EXPECT_NEAR(h.distance, 8.5f, 1e-4f);  // the face at z = 9, less the radius
            EXPECT_NEAR(h.point.z, 9.0f, 1e-4f);
            EXPECT_NEAR(h.normal.z, -1.0f, 1e-4f);
        } else {
            // Grazing the ball 0.9 above the line: the two spheres touch when 1 apart, at z = 5 - sqrt(0.19).
            EXPECT_NEAR(h.distance, 5.0f - std::sqrt(0.19f), 1e-4f);
            EXPECT_NEAR((h.point - near->worldCenter()).Magnitude(), 0.5f, 1e-4f);
        }
    }

    EXPECT_EQ(SortedNames(Physics::RaycastAll(ray)), (std::vector<std::string>{"Middle", "Far"}))
        << "a thin ray passes under Near";
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f, 12.0f)),
              (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_TRUE(Physics::SphereCastAll(Ray({0, 0, 0}, Vector3::back), 0.5f).empty()) << "nothing behind";
    EXPECT_TRUE(Physics::SphereCastAll(Ray({0, 0, 0}, Vector3::zero), 0.5f).empty()) << "no direction";
}

TEST_F(CastScene, LayersTriggersAndActivityFilter) {
    near->gameObject()->layer = 3;
    middle->isTrigger = true;
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f, Physics::kInfinity, LayerMask::Layer(3))),
              (std::vector<std::string>{"Near"}));
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f, Physics::kInfinity, LayerMask(~(1u << 3)))),
              (std::vector<std::string>{"Middle", "Far"}));
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f, Physics::kInfinity, LayerMask::All,
                                                 QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Near", "Far"}));

    near->gameObject()->SetActive(false);
    far->SetEnabled(false);
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f)), (std::vector<std::string>{"Middle"}));
    near->gameObject()->SetActive(true);
    far->SetEnabled(true);
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f)),
              (std::vector<std::string>{"Near", "Middle", "Far"}));

    // A collider under an inactive parent, and one destroyed this frame, are gone too.
    GameObject* holder = GameObject::Create("Holder");
    Ball("Held", {0, 0, 2}, 0.5f, holder->transform());
    holder->SetActive(false);
    Object::Destroy(far->gameObject());
    runtime.Step();
    EXPECT_EQ(SortedNames(Physics::SphereCastAll(ray, 0.5f)), (std::vector<std::string>{"Near", "Middle"}));
}

TEST_F(CastScene, RaycastTakesTheNearestAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, middle);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(ray, 8.9f));

    // From inside Middle a ray does not see it; a sphere cast reports it as touching from the start.
    const Ray inside({0, 0, 10}, Vector3::forward);
    ASSERT_TRUE(Physics::Raycast(inside, hit));
    EXPECT_EQ(hit.collider, far);
    bool sawMiddle = false;
    for (const RaycastHit& h : Physics::SphereCastAll(inside, 0.5f)) {
        if (h.collider != middle) continue;
        sawMiddle = true;
        EXPECT_EQ(h.distance, 0.0f);
        EXPECT_EQ(h.normal, Vector3::back);
    }
    EXPECT_TRUE(sawMiddle);
}

TEST(Physics, ChildCollidersReportTheNearestRigidbodyAbove) {
    Runtime runtime;
    GameObject* character = GameObject::Create("Character");
    auto* body = character->AddComponent<Rigidbody>();
    GameObject* skin = GameObject::Create("Skin", character->transform());
    skin->transform()->SetLocalPosition({0, 1, 0});
    auto* part = Ball("Hat", {0, 2, 5}, 0.5f, skin->transform());
    Ball("Loose", {0, 2, 8}, 0.5f);

    const std::vector<RaycastHit> hits = Physics::SphereCastAll(Ray({0, 2, 0}, Vector3::forward), 0.1f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, part);
    EXPECT_EQ(hits[0].rigidbody, body);
    EXPECT_EQ(hits[0].rigidbody->gameObject(), character);
    EXPECT_EQ(hits[1].rigidbody, nullptr);
}

TEST(Physics, SphereCastSizesShapesByTheirObjectsScale) {
    Runtime runtime;
    auto* ball = Ball("Ball", {0, 0, 10}, 0.5f);
    ball->transform()->SetLocalScale({1, 4, 1});  // the largest axis scales the radius
    auto* box = Box("Box", {0, 0, 20}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    box->transform()->SetLocalScale({2, 2, 2});

    const auto hits = Physics::SphereCastAll(Ray({0, 0, 0}, Vector3::forward), 0.5f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 10.0f - 2.0f - 0.5f, 1e-4f);
    // A 2-unit cube turned 45 degrees shows its vertical edge, sqrt(2) in front of its centre.
    EXPECT_NEAR(hits[1].distance, 20.0f - std::sqrt(2.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 20.0f - std::sqrt(2.0f), 1e-4f);
}

// The distance at which a sphere moving along the ray first comes within `radius` of the box, by marching.
float MarchToBox(const BoxCollider& box, const Ray& ray, float radius, float step, float limit) {
    const Transform* tr = box.transform();
    const Vector3 half = Vector3::Scale(box.size, tr->lossyScale()) * 0.5f;
    const Quaternion toLocal = Quaternion::Inverse(tr->rotation());
    const Vector3 centre = tr->position();
    for (int i = 0; float(i) * step <= limit; ++i) {
        const float t = float(i) * step;
        const Vector3 local = toLocal * (ray.GetPoint(t) - centre);
        const Vector3 closest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                              std::clamp(local.z, -half.z, half.z)};
        if ((local - closest).Magnitude() <= radius) return t;
    }
    return -1.0f;
}

TEST(Physics, SweptSphereMeetsBoxesExactlyAtFacesEdgesAndCorners) {
    Runtime runtime;
    auto* box = Box("Crate", {0, 0, 0}, {2, 1, 3}, Quaternion::Euler(20, 35, -10));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hitCount = 0;
    for (int i = 0; i < 400; ++i) {
        // From a point 6 away, aimed near the box so faces, edges, corners and misses all come up.
        const Vector3 from = Vector3(unit(random), unit(random), unit(random)).Normalized() * 6.0f;
        const Vector3 aim{unit(random) * 2.0f, unit(random) * 1.5f, unit(random) * 2.5f};
        const Ray ray(from, aim - from);
        const float radius = 0.05f + 0.6f * (unit(random) + 1.0f) * 0.5f;
        if (MarchToBox(*box, ray, radius, 1e-3f, 0.0f) >= 0.0f) continue;  // starts touching

        const float expected = MarchToBox(*box, ray, radius, 1e-3f, 12.0f);
        const auto hits = Physics::SphereCastAll(ray, radius, 12.0f);
        SCOPED_TRACE("case " + std::to_string(i));
        if (expected < 0.0f) {
            EXPECT_TRUE(hits.empty()) << "the marching sphere never touched";
            continue;
        }
        ++hitCount;
        ASSERT_EQ(hits.size(), 1u) << "missed a box the sphere touches at " << expected;
        EXPECT_NEAR(hits[0].distance, expected, 2e-3f);
        // The contact point is on the box, one radius from the sphere's centre, along the normal.
        const Vector3 centre = ray.GetPoint(hits[0].distance);
        EXPECT_NEAR((centre - hits[0].point).Magnitude(), radius, 1e-3f);
        EXPECT_NEAR((hits[0].point + hits[0].normal * radius - centre).Magnitude(), 0.0f, 1e-3f);
    }
    EXPECT_GT(hitCount, 100) << "the sample should mostly hit";
}

}  // namespace
}  // namespace engine
