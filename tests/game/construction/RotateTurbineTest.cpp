// A turbine turns by its amount about its own axes at every physics step, however long the frames are.
#include <gtest/gtest.h>

#include "construction/RotateTurbine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace Game::test {
namespace {

TEST(RotateTurbine, TurnsItsAmountAboutItsLocalAxesEachPhysicsStep) {
    engine::Runtime rt;
    engine::GameObject* object = engine::GameObject::Create("Turbine");
    // Tilted, so a turn about the world's z would differ from one about its own.
    object->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    object->AddComponent<RotateTurbine>()->_rotateDirection = {0, 0, 2};
    rt.Step(0.1f);  // five steps of 0.02 s
    const engine::Quaternion expected =
        engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(0, 0, 10);
    EXPECT_LT(engine::Quaternion::Angle(object->transform()->rotation(), expected), 0.01f);
}

}  // namespace
}  // namespace Game::test
