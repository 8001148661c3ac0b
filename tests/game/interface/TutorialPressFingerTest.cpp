// The pressing finger: its tip stays on its target as the target moves, it presses again and again, and
// hiding it mid-press gives it back its made size, so presses never shrink it for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "interface/TutorialPressFinger.h"
#include "tests/game/interface/TutorialWorld.h"

namespace workers_test {
namespace {

class TutorialPressFingerTest : public TutorialWorld {};

TEST_F(TutorialPressFingerTest, StaysOnItsTargetPressesAndComesBackWhole) {
    BootTutorial();
    engine::ui::RectTransform* button = Element("Button", {200, 100});
    engine::ui::RectTransform* hint = Element("Hint", {0, 0});
    hint->gameObject()->SetActive(false);
    engine::ui::RectTransform* finger = Element("Finger", {0, 0}, hint->transform());
    finger->pivot = {0.3f, 1.0f};
    auto* press = hint->gameObject()->AddComponent<TutorialPressFinger>();
    press->_finger = finger;
    press->_target = button;
    press->_targetPoint = {0.75f, 0.5f};
    hint->gameObject()->SetActive(true);
    rt.RunFrames(1);
    EXPECT_EQ(finger->ScreenPosition(), (engine::Vector2{225, 100}));

    button->anchoredPosition = {300, 160};
    float smallest = finger->sizeDelta.x;
    for (int frame = 0; frame < 90; ++frame) {
        rt.Step();
        smallest = std::min(smallest, finger->sizeDelta.x);
        EXPECT_EQ(finger->ScreenPosition(), (engine::Vector2{325, 160})) << "frame " << frame;
    }
    EXPECT_LT(smallest, 90.0f) << "it pressed";

    ASSERT_TRUE(rt.RunUntil([finger] { return finger->sizeDelta.x < 99.0f; }, 120)) << "a press under way";
    hint->gameObject()->SetActive(false);
    EXPECT_EQ(finger->sizeDelta, (engine::Vector2{100, 100}));
    rt.RunFrames(30);
    EXPECT_EQ(finger->sizeDelta, (engine::Vector2{100, 100})) << "no press goes on while hidden";
}

}  // namespace
}  // namespace workers_test
