// Facing the main camera: under an orthographic one the object faces back along the camera's forward, or
// with it when reverted; under a perspective one it faces the camera's position whatever the switch says.
#include <gtest/gtest.h>

#include "construction/LookAtCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Scripts::Runtime::LookAtCamera;

bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }

TEST(LookAtCamera, FacesTheMainCameraAsItsProjectionAndSwitchSay) {
    struct Row {
        bool orthographic;
        bool revert;
        Vector3 forward;  // of the object at (0, 0, 0) under a camera at (0, 5, -5) looking down at 45°
    };
    const Vector3 towardCamera = Vector3(0, 5, -5).Normalized();
    const Vector3 cameraForward = Vector3(0, -5, 5).Normalized();
    for (const Row& row : {Row{true, false, -cameraForward}, Row{true, true, cameraForward},
                           Row{false, false, towardCamera}, Row{false, true, towardCamera}}) {
        SCOPED_TRACE(testing::Message() << "orthographic " << row.orthographic << ", revert " << row.revert);
        engine::Runtime rt;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 5, -5});
        eye->transform()->SetRotation(engine::Quaternion::LookRotation(cameraForward));
        eye->AddComponent<engine::Camera>()->orthographic = row.orthographic;

        engine::GameObject* sign = engine::GameObject::Create("Sign", nullptr, false);
        sign->AddComponent<LookAtCamera>()->_isRevert = row.revert;
        sign->SetActive(true);
        EXPECT_TRUE(Near(sign->transform()->forward(), row.forward));  // at enable

        // Still facing after the camera moved, once the frame's late updates ran.
        eye->transform()->SetPosition({5, 5, 0});
        eye->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3(-5, -5, 0)));
        rt.Step();
        const Vector3 expected = !row.orthographic ? Vector3(5, 5, 0).Normalized()
                                 : row.revert      ? Vector3(-5, -5, 0).Normalized()
                                                   : Vector3(5, 5, 0).Normalized();
        EXPECT_TRUE(Near(sign->transform()->forward(), expected));
    }
}

}  // namespace
}  // namespace Game::test
