// Cameras between screen and world: the ray through the screen's centre runs along the camera's forward,
// screen right and up are the camera's right and up, world to screen and back is the identity, and the
// main camera is the tagged one, else the first enabled one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

Camera* MakeCamera(const char* name, bool orthographic, const Vector3& at, const Quaternion& rotation) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPositionAndRotation(at, rotation);
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = orthographic;
    return camera;
}

struct View {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// The game's own view (tilted down onto the ground), a plain one and a turned one, each both ways.
const View kViews[] = {
    {"perspective, level", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective, looking down on the yard", false, {0, 12, -10}, {45, 0, 0}},
    {"perspective, turned and rolled", false, {3, 2, 1}, {10, 120, 15}},
    {"orthographic, level", true, {0, 0, 0}, {0, 0, 0}},
    {"orthographic, looking down on the yard", true, {0, 12, -10}, {45, 0, 0}},
    {"orthographic, turned and rolled", true, {3, 2, 1}, {10, 120, 15}},
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    Runtime runtime;
};

TEST_F(CameraTest, RayThroughTheCentreRunsAlongTheForward) {
    for (const View& s : kViews) {
        SCOPED_TRACE(s.name);
        Camera* camera = MakeCamera(s.name, s.orthographic, s.position, Quaternion::Euler(s.euler));
        const Transform* tr = camera->transform();
        const Ray ray = camera->ScreenPointToRay({270, 480, 0});
        ExpectNear(ray.direction(), tr->forward());
        ExpectNear(ray.origin(), s.position + tr->forward() * camera->nearClipPlane);

        // Off centre: a perspective ray fans out from the eye, an orthographic one stays parallel.
        const Ray corner = camera->ScreenPointToRay({540, 960, 0});
        if (s.orthographic) {
            ExpectNear(corner.direction(), tr->forward());
            ExpectNear(corner.origin() - ray.origin(), tr->right() * (5.0f * 0.5625f) + tr->up() * 5.0f);
        } else {
            EXPECT_GT(Vector3::Dot(corner.direction(), tr->right()), 0.1f);
            EXPECT_GT(Vector3::Dot(corner.direction(), tr->up()), 0.1f);
            const Vector3 back = (corner.origin() - s.position).Normalized();
            ExpectNear(back, corner.direction());
        }
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, WorldToScreenAndBackIsTheIdentity) {
    const Vector3 points[] = {{0.5f, 0.2f, 6}, {-2, 1, 15}, {4, -3, 30}};
    for (const View& s : kViews) {
        SCOPED_TRACE(s.name);
        Camera* camera = MakeCamera(s.name, s.orthographic, s.position, Quaternion::Euler(s.euler));
        const Transform* tr = camera->transform();
        for (const Vector3& offset : points) {
            // A point in front of the camera, given in the camera's own frame.
            const Vector3 world = s.position + tr->rotation() * offset;
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance along the view";
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
            // The ray through the point's screen position passes through the point.
            const Ray ray = camera->ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin();
            ExpectNear(ray.GetPoint(Vector3::Dot(toPoint, ray.direction())), world);
        }
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, ScreenPositionsFollowTheLensAndTheScreen) {
    Camera* camera = MakeCamera("Eye", false, Vector3::zero, Quaternion::identity);
    camera->fieldOfView = 90.0f;  // one unit up at one unit away reaches the top edge
    ExpectNear(camera->WorldToScreenPoint({0, 1, 2}), {270, 720, 2});
    // Portrait: the view is narrower than it is tall; pixels count from the bottom-left corner.
    ExpectNear(camera->WorldToScreenPoint({0.5625f, 0, 1}), {540, 480, 1});
    ExpectNear(camera->WorldToScreenPoint({-0.5625f, -1, 1}), {0, 0, 1});
    ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 4}), {2.25f, 0, 4});

    camera->orthographic = true;
    camera->orthographicSize = 3.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 3, 50}), {270, 960, 50});  // depth does not shrink the view
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 7}), {-3 * 0.5625f, -3, 7});

    Screen::SetResolution(960, 540);  // turned to landscape, the same view gets wider
    ExpectNear(camera->ScreenToWorldPoint({960, 270, 1}), {3 * 960.0f / 540.0f, 0, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 540.0f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First", false, {}, {});
    Camera* second = MakeCamera("Second", false, {}, {});
    EXPECT_EQ(Camera::main(), first);

    Camera* tagged = MakeCamera("Tagged", false, {}, {});
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    Object::Destroy(tagged->gameObject());
    runtime.Step();
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine
