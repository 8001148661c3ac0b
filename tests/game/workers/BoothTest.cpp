// The booth door: each call holds "OpenDoor" for 0.7 s of game time in a run of its own, so an earlier run
// closes the door while a later one still waits; a faster game shortens the real time it stays open.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "workers/Booth.h"

namespace Game::test {
namespace {

class BoothTest : public testing::Test {
protected:
    BoothTest() {
        engine::GameObject* object = engine::GameObject::Create("Booth");
        booth = object->AddComponent<Booth>();
        booth->_animator = object->AddComponent<engine::Animator>();
    }
    ~BoothTest() override { engine::Time::SetTimeScale(1.0f); }
    bool open() const { return booth->_animator->GetBool("OpenDoor"); }
    // Frames of 0.01 s of real time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(0.01f);
    }

    engine::Runtime rt;
    Booth* booth = nullptr;
};

TEST_F(BoothTest, OneCallOpensTheDoorForSevenTenthsOfASecond) {
    booth->OpenDoorAnim();
    EXPECT_TRUE(open());
    Run(69);
    EXPECT_TRUE(open());
    Run(2);
    EXPECT_FALSE(open());
}

TEST_F(BoothTest, ASecondCallDoesNotCancelTheFirst) {
    booth->OpenDoorAnim();
    Run(50);
    booth->OpenDoorAnim();
    Run(21);  // 0.71 s after the first call: the first run has closed the door
    EXPECT_FALSE(open());
    booth->_animator->SetBool("OpenDoor", true);  // as if the graph had reopened it
    Run(50);                                      // 0.71 s after the second call
    EXPECT_FALSE(open());
}

TEST_F(BoothTest, AtTimeScaleTenTheDoorStaysOpenFor70Milliseconds) {
    engine::Time::SetTimeScale(10.0f);
    booth->OpenDoorAnim();
    Run(6);
    EXPECT_TRUE(open());
    Run(2);
    EXPECT_FALSE(open());
}

}  // namespace
}  // namespace Game::test
