// Where taps come from: presses of the pointer, unless something else owns the press, and only while the
// source is enabled.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "workers/TapSource.h"

namespace Game::test {
namespace {

using engine::Input;

class TapSourceTest : public testing::Test {
protected:
    TapSourceTest() {
        engine::GameObject* object = engine::GameObject::Create("TapSource", nullptr, false);
        source = object->AddComponent<TapSource>();
        source->onTap.Add([this] { ++taps; });
        object->SetActive(true);
    }
    // A press and a release at a point, applied in the next frame.
    static void Click(float x, float y) {
        Input::FeedPointer(x, y, true);
        Input::FeedPointer(x, y, false);
    }
    int TapsInNextFrame() {
        const int before = taps;
        rt.Step();
        return taps - before;
    }

    engine::Runtime rt;
    TapSource* source = nullptr;
    int taps = 0;
};

TEST_F(TapSourceTest, EveryPressIsATapButMovesAndReleasesAreNot) {
    Input::FeedPointer(100, 200, true);
    EXPECT_EQ(TapsInNextFrame(), 1);
    Input::FeedPointer(140, 260, true);  // dragging
    EXPECT_EQ(TapsInNextFrame(), 0);
    Input::FeedPointer(140, 260, false);
    EXPECT_EQ(TapsInNextFrame(), 0);
    // Quick taps that arrive within one frame each count.
    Click(10, 10);
    Click(12, 10);
    Click(14, 10);
    EXPECT_EQ(TapsInNextFrame(), 3);
}

TEST_F(TapSourceTest, APressTheBlockerClaimsIsNoTap) {
    std::vector<engine::Vector3> asked;
    // Say, a worker stands in the left half of the screen.
    source->isBlocked = [&](const engine::Vector3& position) {
        asked.push_back(position);
        return position.x < 270.0f;
    };
    Click(100, 500);
    EXPECT_EQ(TapsInNextFrame(), 0);
    Click(400, 500);
    EXPECT_EQ(TapsInNextFrame(), 1);
    EXPECT_EQ(asked, (std::vector<engine::Vector3>{{100, 500, 0}, {400, 500, 0}}));
}

TEST_F(TapSourceTest, ADisabledSourceGivesNoTaps) {
    source->SetEnabled(false);
    Click(100, 100);
    EXPECT_EQ(TapsInNextFrame(), 0);
    source->SetEnabled(true);
    Click(100, 100);
    EXPECT_EQ(TapsInNextFrame(), 1);
    source->gameObject()->SetActive(false);
    Click(100, 100);
    EXPECT_EQ(TapsInNextFrame(), 0);
}

TEST_F(TapSourceTest, AFailingTapHandlerIsLoggedUnderTheSourceAndLaterPressesStillTap) {
    engine::LogCapture log;
    bool fail = true;
    source->onTap.Add([&] {
        if (fail) throw std::runtime_error("boom");
    });
    Click(100, 100);
    EXPECT_EQ(TapsInNextFrame(), 1);
    EXPECT_TRUE(log.Contains("TapSource.onTap: boom"));
    fail = false;
    Click(100, 100);
    EXPECT_EQ(TapsInNextFrame(), 1);
}

}  // namespace
}  // namespace Game::test
