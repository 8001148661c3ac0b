// Fitting to the safe area: its rectangle as shares of the screen becomes the target's anchors, once, when
// the fitter is created.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "interface/SafeAreaFitter.h"

namespace Game::test {
namespace {

using engine::Screen;
using marrowick::Runtime::UI::SafeAreaFitter;

// Each case sets the screen first and then builds a fitter, whose result is read from the anchors
// of its target rectangle. The lower corner of the safe area divided by the screen size gives
// anchorMin, and the corner plus the area's size gives anchorMax. Screen settings are global, so
// the destructor resets them for whichever test runs next.
class SafeAreaFitterTest : public testing::Test {
protected:
    ~SafeAreaFitterTest() override { Screen::Reset(); }
    // The target is assigned before activation, because the fit happens once and a later
    // assignment would miss it. Every call makes a new object, so no anchors carry over between
    // cases.
    engine::ui::RectTransform* Fitted() {
        engine::GameObject* object = engine::GameObject::Create("SafeArea", nullptr, false);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        object->AddComponent<SafeAreaFitter>()->m_target = rect;
        object->SetActive(true);
        return rect;
    }
    engine::Runtime rt;
};

TEST_F(SafeAreaFitterTest, TheSafeAreaBecomesTheAnchorsAsSharesOfTheScreen) {
    struct Row {
        int width, height;
        engine::Rect safe;
        engine::Vector2 min, max;
    };
    const Row rows[] = {
        {1080,
         2400,
         {0, 80, 1080, 2240},
         {0, 80.0f / 2400},
         {1, 2320.0f / 2400}},  // (0, 0.0333…), (1, 0.9666…)
        {540, 960, {0, 0, 540, 960}, {0, 0}, {1, 1}},
        {2400, 1080, {88, 0, 2224, 1053}, {88.0f / 2400, 0}, {2312.0f / 2400, 1053.0f / 1080}},
    };
    // In the landscape row the area starts at x = 88 and is 2224 wide, so its right anchor is (88
    // + 2224) / 2400 = 2312 / 2400, and its top is 1053 / 1080 = 0.975.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        Screen::SetResolution(row.width, row.height);
        Screen::SetSafeArea(row.safe);
        engine::ui::RectTransform* rect = Fitted();
        EXPECT_NEAR(rect->anchorMin.x, row.min.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMin.y, row.min.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.x, row.max.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.y, row.max.y, 1e-6f);
    }
    // Checks the table itself against written-out decimals, so a slip in its fractions cannot go
    // unnoticed.
    EXPECT_NEAR(rows[0].min.y, 0.0333333f, 1e-6f);
    EXPECT_NEAR(rows[0].max.y, 0.9666667f, 1e-6f);
}

TEST_F(SafeAreaFitterTest, AScreenWithoutInsetsGivesTheWholeCanvasAndLaterChangesAreNotFollowed) {
    Screen::SetResolution(1080, 2400);
    Screen::ClearSafeArea();
    engine::ui::RectTransform* rect = Fitted();
    EXPECT_TRUE(rect->anchorMin == engine::Vector2(0, 0));
    EXPECT_TRUE(rect->anchorMax == engine::Vector2(1, 1));
    Screen::SetSafeArea({0, 80, 1080, 2240});
    // The step gives a per-frame update its chance to run; had the fitter followed the change,
    // anchorMin.y would now be 80 / 2400.
    rt.Step();
    EXPECT_TRUE(rect->anchorMin == engine::Vector2(0, 0));
}

}  // namespace
}  // namespace Game::test
