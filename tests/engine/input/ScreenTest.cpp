// The screen's safe area is the whole screen until the backend reports insets, whatever the resolution.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"

namespace engine {
namespace {

TEST(Screen, SafeAreaFollowsTheScreenUntilInsetsAreSet) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));

    Screen::SetResolution(1080, 2400);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2400));
    Screen::SetSafeArea({0, 80, 1080, 2240});
    Screen::SetResolution(1080, 2401);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 2240)) << "insets stay until the backend changes them";

    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1) << "never a zero-sized screen to divide by";
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

}  // namespace
}  // namespace engine
