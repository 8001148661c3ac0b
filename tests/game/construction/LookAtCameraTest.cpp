// Facing the main camera: under an orthographic one the object faces back along the camera's forward, or
// with it when reverted; under a perspective one it faces the camera's position whatever the switch says.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// A sign skips its turn while nothing it depends on has changed; after frames of that, each kind of change
// must still turn it.
TEST(LookAtCamera, TurnsAgainAfterStillFramesWhateverChanged) {
    struct Row {
        const char* what;
        std::function<void(engine::Transform* carrier, engine::Transform* sign, LookAtCamera*,
                           engine::Camera*)>
            change;
    };
    const std::vector<Row> rows = {
        {"the carrier walks",
         [](auto* carrier, auto*, auto*, auto*) {
             carrier->SetPosition({3, 0, 2});
         }},
        {"the carrier turns", [](auto* carrier, auto*, auto*,
                                 auto*) { carrier->SetRotation(engine::Quaternion::Euler(0, 70, 0)); }},
        {"the sign is turned",
         [](auto*, auto* sign, auto*, auto*) {
             sign->SetLocalEulerAngles({0, 40, 0});
         }},
        {"the switch flips and the camera goes orthographic",
         [](auto*, auto*, auto* look, auto* camera) {
             look->_isRevert = true;
             camera->orthographic = true;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Runtime rt;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 5, -5});
        eye->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3(0, -5, 5)));
        auto* camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* carrier = engine::GameObject::Create("Worker");
        engine::GameObject* sign = engine::GameObject::Create("Sign", carrier->transform());
        auto* look = sign->AddComponent<LookAtCamera>();
        rt.RunFrames(3);

        row.change(carrier->transform(), sign->transform(), look, camera);
        rt.Step();
        const Vector3 expected =
            camera->orthographic
                ? Vector3(0, -5, 5).Normalized()
                : (eye->transform()->position() - sign->transform()->position()).Normalized();
        EXPECT_TRUE(Near(sign->transform()->forward(), expected)) << sign->transform()->forward();
    }
}

}  // namespace
}  // namespace Game::test
