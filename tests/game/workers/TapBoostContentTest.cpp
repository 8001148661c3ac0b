// The tap boost as content sets it up: income flows at rest, tapping speeds it up for a few seconds, and a
// broken decay curve file is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TapBoost.h"
#include "content/TapDecayCurve.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "tests/game/core/AssetFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "workers/TapAdjustment.h"

namespace Game::test {
namespace {

TapAdjustment* ContentTapBoost(bool* configured = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("TapAdjustment", nullptr, false);
    auto* tap = object->AddComponent<TapAdjustment>();
    const bool ok = content::ConfigureTapBoost(*tap);
    if (configured) *configured = ok;
    object->SetActive(true);
    return tap;
}

TEST(TapBoostContent, IncomeFlowsAtRestAndTappingSpeedsItUpForAFewSeconds) {
    ScopedStaticParameters parameters;
    engine::Runtime rt;
    bool configured = false;
    TapAdjustment* tap = ContentTapBoost(&configured);
    ASSERT_TRUE(configured);

    rt.Step();
    EXPECT_EQ(StaticParameters::IncomeRespawnTapAdjustment, content::kTapBoostRestIncomeFactor);
    EXPECT_EQ(StaticParameters::TapAjustment, 1.0f);

    // Four taps a second: raw 1 after ten, and the smoothed boost catches up two taps later.
    for (int i = 0; i < 12; ++i) {
        tap->AdjustSpeed();
        rt.RunFrames(15);
    }
    EXPECT_EQ(StaticParameters::IncomeRespawnTapAdjustment, content::kTapBoostFullIncomeFactor);
    EXPECT_EQ(StaticParameters::TapAjustment, 1.5f);

    // Then the player stops: most of the boost is still there a second later, none of it after four.
    rt.RunFrames(60);
    EXPECT_GT(StaticParameters::NormalizedTapAjustment, 0.5f);
    rt.RunFrames(180);
    EXPECT_LT(StaticParameters::NormalizedTapAjustment, 0.01f);
    EXPECT_NEAR(StaticParameters::IncomeRespawnTapAdjustment, content::kTapBoostRestIncomeFactor, 0.01f);
}

TEST(TapBoostContent, ABrokenDecayCurveIsRefusedAndTheFactorsAreStillSet) {
    struct Row {
        const char* name;
        const char* json;  // null: no file
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"no file", nullptr, "TapDecay"},
        {"no curve", R"({"_devComment": "x"})", "curve"},
        {"a curve without keys", R"({"curve": []})", "at least one key"},
        {"two keys at one time", R"({"curve": [[0, 1], [0, 2]]})", "curve"},
        {"an unknown field", R"({"curve": [[0, 1]], "curvee": []})", "curvee"},
        {"not an object", R"([[0, 1]])", "expected an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedStaticParameters parameters;
        engine::LogCapture log;
        AssetFolder folder;
        if (row.json) folder.Write(content::kTapDecayAsset, row.json);
        bool configured = true;
        TapAdjustment* tap = ContentTapBoost(&configured);
        EXPECT_FALSE(configured);
        EXPECT_TRUE(log.Contains(row.logged));
        EXPECT_EQ(tap->_minIncomeResp, content::kTapBoostRestIncomeFactor);
        EXPECT_EQ(tap->_maxIncomeResp, content::kTapBoostFullIncomeFactor);
        EXPECT_EQ(tap->_tapCounter.decrementCurve.length(), 0);
    }
}

}  // namespace
}  // namespace Game::test
