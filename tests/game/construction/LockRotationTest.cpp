// An object that holds its world rotation keeps it under a parent that turns, from its enable on.
#include <gtest/gtest.h>

#include "construction/LockRotation.h"
#include "construction/RotateTurbine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"

namespace Game::test {
namespace {

TEST(LockRotation, AChildOfATurningParentKeepsItsWorldRotationEveryFrame) {
    engine::Runtime rt;
    engine::GameObject* parent = engine::GameObject::Create("Rotor");
    parent->AddComponent<RotateTurbine>()->_rotateDirection = {0, 0, 7};
    engine::GameObject* child = engine::GameObject::Create("Sign", parent->transform(), false);
    child->AddComponent<LockRotation>()->_rotation = {10, 45, 0};
    parent->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 33));
    child->SetActive(true);
    const engine::Quaternion held = engine::Quaternion::Euler(10, 45, 0);
    EXPECT_LT(engine::Quaternion::Angle(child->transform()->rotation(), held), 0.01f);  // at enable
    for (int frame = 0; frame < 30; ++frame) {
        rt.Step();
        EXPECT_LT(engine::Quaternion::Angle(child->transform()->rotation(), held), 0.01f)
            << "frame " << frame;
    }
}

}  // namespace
}  // namespace Game::test
