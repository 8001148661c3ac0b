// The tutorial as content wires it into the whole game: played by the driver (through the pointer) from a
// fresh store it shows each stage's hint in turn and ends at stage 4 with one completion event; ten quick
// taps on the site while the tapping hint shows reach full boost and complete that stage; the creative mode
// shows none of it. The hint card keeps inside the safe area, clear of the bars and the booth, and the bench
// clear of the shop; the merge
// picture wears the workers' real colours and its text follows the crew.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/WorkerSkins.h"
#include "core/Saving.h"
#include "core/TutorialObserver.h"
#include "core/WorkerStats.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/HireButton.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "workers/CharacterSkinData.h"
#include "workers/TapAdjustment.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::Saving;

// Each stage's hints, as content names them.
const std::array<std::vector<std::string>, 4> kHints = {{
    {"HireHint"},
    {"PlaceHint"},
    {"TapHint"},
    {"MergeHint", "MergeText"},
}};

// Scans the runtime's whole object list and returns the first match, so with two objects of one
// name the list's order decides. Gives null when nothing matches; several tests use the result
// unchecked and so rely on the name being in the loaded scene.
engine::GameObject* Named(const std::string& name) {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->name() == name) return object;
    return nullptr;
}

// A missing object and a hidden one both give false, so a test that expects false does not prove
// the hint exists. A hint whose own flag is on but whose parent is off also counts as hidden.
bool Shown(const std::string& name) {
    const engine::GameObject* hint = Named(name);
    return hint && hint->activeInHierarchy();
}

class TutorialContent : public testing::Test {
protected:
    // The old path is read in the initializer list, before the body points the engine at the
    // temporary folder; swapping the two would lose the path the destructor has to put back.
    TutorialContent() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
    }
    // These settings are static and outlive the test, so each is put back for the next one. The
    // body runs before the members are destroyed, so the data path has left the temporary folder
    // by the time that folder goes.
    ~TutorialContent() override {
        content::UseAutoplay(false);
        content::UseCreativeScene(false);
        engine::Application::SetPersistentDataPath(previous_);
        engine::Screen::Reset();
    }

    // Both switches are set before the scenes are registered and loaded, so whatever reads them
    // from then on finds the chosen mode. Preferences a test needs at startup must be stored
    // before this call.
    void Boot(bool autoplay, bool creative = false) {
        content::UseAutoplay(autoplay);
        content::UseCreativeScene(creative);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        rt.Step();
        // Keeps the stages in the order they complete; tests compare the whole list, so a
        // repeated, skipped or swapped completion fails. Listening starts after the first frame,
        // and anything completed during that frame is not recorded.
        content::TutorialModule()->onCompleted.Add([this](int stage) { completed.push_back(stage); });
    }
    // Boot loads only "Init" and the game moves on to the level by itself, so callers poll this.
    // It accepts the level scene of either mode and copes with no scene being active.
    bool LevelRunning() const {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && (active->name() == "Play" || active->name() == "Creo");
    }
    // A later start at a stage, consent given before.
    void BootAtStage(int stage) {
        engine::PlayerPrefs::SetInt("StartedLevel", 1);  // not a first launch, which would wipe the rest
        engine::PlayerPrefs::SetInt("QuillaryGDPR", 1);
        Saving::SetTutorialStage(stage);
        Boot(false);
        // Allows 600 frames, ten seconds at 60 a second. A failed ASSERT returns from this helper
        // only; the calling test goes on to its next statement.
        ASSERT_TRUE(rt.RunUntil([this] { return LevelRunning(); }, 600));
        rt.RunFrames(5);
    }
    // Counts calls whose argument list is exactly this one name. The same event with an extra
    // argument would not match and would leave the count at 0.
    int TutorialEndEvents() const {
        int count = 0;
        for (const auto& call : clients_.AllCalls())
            count += call.call == "DesignEvent" && call.args.dump() == R"(["af_tutorial_complete"])";
        return count;
    }
    // Looks through the hints of all four stages, not just the current one, so a hint showing at
    // the wrong stage is caught too.
    bool AnyHintShown() const {
        for (const auto& names : kHints)
            for (const std::string& name : names)
                if (Shown(name)) return true;
        return false;
    }

    // Members are destroyed in reverse order: the runtime goes before the preferences, haptics and
    // clients scopes, so its objects shut down while those are still in place. Keep it declared
    // after them.
    ScopedStaticParameters parameters;
    engine::test::TempFolder folder_;
    std::filesystem::path previous_;
    engine::services::ScopedClients clients_;
    engine::services::ScopedHaptics haptics_;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    std::vector<int> completed;
};

TEST_F(TutorialContent, TheDriverPlaysAFreshStoreThroughEveryStageToTheEnd) {
    Boot(true);
    std::array<bool, 4> seen{};
    // The limit is 60 * 60 * 5 = 18000 frames. The condition doubles as a probe: on each check it
    // notes whether a hint of the current stage is showing, and it stops the run once the stage
    // reaches 4.
    const bool ended = rt.RunUntil(
        [&] {
            const int stage = Saving::TutorialStage();
            // Stage 4 has no entry in the four-element tables, so the guard keeps the index in
            // range. A stage counts as seen once any of its hints has shown, so for stage 3 either
            // the picture or the text is enough.
            if (stage < 4)
                for (const std::string& name : kHints[static_cast<std::size_t>(stage)])
                    seen[static_cast<std::size_t>(stage)] =
                        seen[static_cast<std::size_t>(stage)] || Shown(name);
            return stage >= 4;
        },
        60 * 60 * 5);
    ASSERT_TRUE(ended) << "stage " << Saving::TutorialStage() << " after five minutes";
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3}));
    for (std::size_t stage = 0; stage < seen.size(); ++stage) EXPECT_TRUE(seen[stage]) << "stage " << stage;
    EXPECT_EQ(TutorialEndEvents(), 1);

    // Ten more seconds give a delayed hint or a second end event time to turn up.
    rt.RunFrames(600);
    EXPECT_FALSE(AnyHintShown()) << "nothing shows once the tutorial is over";
    EXPECT_EQ(Saving::TutorialStage(), 4);
    EXPECT_EQ(TutorialEndEvents(), 1);
}

TEST_F(TutorialContent, TenQuickTapsOnTheSiteWhileTheTapHintShowsCompleteTheTapStage) {
    engine::PlayerPrefs::SetInt("StartedLevel", 1);  // not a first launch, which would wipe the rest
    Saving::SetTutorialStage(2);
    engine::PlayerPrefs::SetInt("QuillaryGDPR", 1);  // consent given in an earlier run
    Boot(false);
    ASSERT_TRUE(rt.RunUntil([this] { return LevelRunning(); }, 600));
    // Waits up to three seconds, since the taps must fall while the hint is showing.
    ASSERT_TRUE(rt.RunUntil([] { return Shown("TapHint"); }, 180)) << "the hint shows after its delay";
    TapAdjustment* boost = Named("TapAdjustment")->GetComponent<TapAdjustment>();
    // The middle of the screen: the site, under no part of the interface that takes presses.
    const float x = 270.0f;
    const float y = 480.0f;
    const engine::GameObject* over = engine::ui::EventSystem::RaycastTopmost({x, y});
    // The message is evaluated only when the assertion fails, which is when the pointer is not
    // null, so reading the name there is valid.
    ASSERT_EQ(over, nullptr) << over->name();
    // Each tap is one frame down and one frame up, so ten take 20 frames, a third of a second.
    // Checking the stage before each tap shows that nine are not enough: it is still 2 before tap
    // 10 and 3 after the loop.
    for (int tap = 1; tap <= 10; ++tap) {
        EXPECT_EQ(Saving::TutorialStage(), 2) << "before tap " << tap;
        engine::Input::FeedPointer(x, y, true);
        rt.Step();
        engine::Input::FeedPointer(x, y, false);
        rt.Step();
    }
    EXPECT_EQ(boost->_tapCounter.RawNormalizedTime(), 1.0f);
    EXPECT_EQ(Saving::TutorialStage(), 3);
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_FALSE(Shown("TapHint"));
    EXPECT_TRUE(Shown("MergeText")) << "the merge stage asks for a second worker";
}

TEST_F(TutorialContent, TheCreativeModeShowsNoHintWhilePlaying) {
    Boot(true, true);
    bool anyShown = false;
    // The condition never returns true, so the run lasts its full 60 * 90 = 5400 frames, a minute
    // and a half, and the hints are looked for throughout.
    rt.RunUntil(
        [&] {
            anyShown = anyShown || AnyHintShown();
            return false;
        },
        60 * 90);
    EXPECT_FALSE(anyShown);
    EXPECT_EQ(Saving::TutorialStage(), 0);
    EXPECT_TRUE(completed.empty());
    // Without this the checks above could pass on a game that never got going.
    EXPECT_GT(Saving::PurchasedWorkers(), 1) << "the driver did play";
    EXPECT_EQ(TutorialEndEvents(), 0);
}

// Takes an object's name, optionally followed by a path below it: "HireHint/Card" looks up
// "HireHint" by name, then finds "Card" under its transform. With no slash the whole string is the
// name. An unknown first name gives a default rectangle.
engine::Rect ScreenRectOf(const std::string& path) {
    const std::string root = path.substr(0, path.find('/'));
    engine::GameObject* object = Named(root);
    if (object && path != root)
        object = object->transform()->Find(path.substr(root.size() + 1))->gameObject();
    if (!object) return {};
    return object->GetComponent<engine::ui::RectTransform>()->ScreenRect();
}

std::string Describe(const engine::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 100
// and another starting at 100 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Half a pixel of slack absorbs rounding in the layout: against a left edge at 88, a card starting
// at 87.6 is inside and one at 87.4 is not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

struct Screenful {
    const char* name;
    int width, height;
    // Insets in pixels from each screen edge; the safe area is what remains between them.
    int top, bottom, left, right;
};

class HintPlacement : public TutorialContent, public testing::WithParamInterface<Screenful> {};

TEST_P(HintPlacement, TheHintCardKeepsInsideTheSafeAreaClearOfTheBarsAndTheBooth) {
    const Screenful& row = GetParam();
    // Resolution and safe area are set before the boot, so the interface and camera start with
    // them. The rectangle's y is counted from the bottom: "PortraitNotch" gives x 0, y 60, width
    // 540 and height 960 - 80 - 60 = 820.
    engine::Screen::SetResolution(row.width, row.height);
    const engine::Rect safe(float(row.left), float(row.bottom), float(row.width - row.left - row.right),
                            float(row.height - row.top - row.bottom));
    engine::Screen::SetSafeArea(safe);
    BootAtStage(0);
    ASSERT_TRUE(Shown("HireHint"));

    const engine::Rect card = ScreenRectOf("HireHint/Card");
    EXPECT_TRUE(Inside(card, safe)) << card.x << "," << card.y << " " << card.width << "x" << card.height;
    for (const char* bar : {"ProgressBar", "Income", "CoinsChip", "Level", "UpgradePanel"})
        EXPECT_FALSE(Overlap(card, ScreenRectOf(bar)))
            << bar << " " << Describe(ScreenRectOf(bar)) << " card " << Describe(card);
    // The booth's door and roof, where the camera shows them.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform* booth = Named("Booth")->transform();
    for (const engine::Vector3 local : {engine::Vector3{0, 0, -1.1f}, engine::Vector3{0, 2.7f, 0}}) {
        // The local point goes to world space and then to screen pixels, the space the card's
        // rectangle is in; the depth is dropped.
        const engine::Vector3 at = camera->WorldToScreenPoint(booth->TransformPoint(local));
        EXPECT_FALSE(card.Contains({at.x, at.y})) << "the booth at " << at.x << "," << at.y;
    }
    // The camera frames what the safe area leaves: the bench's front corners stay in view, clear of the shop.
    const engine::Rect shop = ScreenRectOf("UpgradePanel");
    for (const char* spot : {"SpawningSpot0", "SpawningSpot5"})
        for (const float side : {-0.8f, 0.8f}) {
            const engine::Vector3 corner = Named(spot)->transform()->TransformPoint({side, 0, -0.8f});
            const engine::Vector3 at = camera->WorldToScreenPoint(corner);
            EXPECT_FALSE(shop.Contains({at.x, at.y})) << spot << " under the shop at " << at.x << "," << at.y;
            // A corner may run off the left or right of the safe area, but one within its width
            // must also lie between its bottom and top. In "LandscapeNotches", a corner at x = 50
            // passes at any height because the area starts at 88.
            EXPECT_TRUE(safe.Contains({at.x, at.y}) || at.x < safe.x || at.x > safe.xMax())
                << spot << " at " << at.x << "," << at.y;
        }
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Screens, HintPlacement,
                         testing::Values(Screenful{"Portrait", 540, 960, 0, 0, 0, 0},
                                         Screenful{"PortraitNotch", 540, 960, 80, 60, 0, 0},
                                         Screenful{"PortraitDeepNotch", 540, 960, 132, 68, 0, 0},
                                         Screenful{"TallPhone", 1080, 2400, 160, 100, 0, 0},
                                         Screenful{"Landscape", 960, 540, 0, 0, 0, 0},
                                         Screenful{"LandscapeNotches", 960, 540, 0, 40, 88, 88},
                                         Screenful{"LandscapeOneSide", 960, 540, 30, 20, 60, 0}),
                         [](const testing::TestParamInfo<Screenful>& p) { return p.param.name; });

TEST_F(TutorialContent, TheMergePictureWearsTheColoursOfTheLevelsItShows) {
    BootAtStage(3);
    content::RegisterWorkerSkins();  // as the worker template has them before it reads the stats
    const auto* stats = engine::Resources::Load<Scripts::Runtime::BalanceSystem::WorkerStats>("WorkerStats");
    ASSERT_NE(stats, nullptr);
    struct Row {
        const char* picture;
        int level;
    };
    for (const Row row : {Row{"Worker01", 1}, Row{"Worker02", 1}, Row{"WorkerUpgraded", 2}}) {
        // Levels count from 1 and the list from 0, so level 1 is entry 0.
        const auto* skin = stats->LevelStats[static_cast<std::size_t>(row.level - 1)].Skin;
        ASSERT_NE(skin, nullptr) << row.level;
        const engine::Color worn = skin->Material->color();
        const engine::Color drawn = Named("MergeHint")
                                        ->transform()
                                        ->Find(row.picture)
                                        ->gameObject()
                                        ->GetComponent<engine::ui::Image>()
                                        ->color;
        // Only red, green and blue are compared, so the picture may have its own opacity.
        EXPECT_NEAR(drawn.r, worn.r, 1e-6f) << row.picture;
        EXPECT_NEAR(drawn.g, worn.g, 1e-6f) << row.picture;
        EXPECT_NEAR(drawn.b, worn.b, 1e-6f) << row.picture;
    }
}

TEST_F(TutorialContent, TheMergeTextAsksForASecondWorkerThenForTheDrop) {
    BootAtStage(3);
    // Coins for both purchases below, given up front so that neither depends on income.
    Saving::SetCoinsCount(1000.0f);
    auto* hire = Named("HireButton")->GetComponent<HireButton>();
    // Looks the label up afresh on every call, so each check reads the text as it stands in that
    // frame.
    const auto text = [] {
        return Named("MergeText")
            ->transform()
            ->Find("Card/Text")
            ->gameObject()
            ->GetComponent<engine::ui::Text>()
            ->text();
    };
    ASSERT_TRUE(Shown("MergeText"));
    EXPECT_NE(text().find("second worker"), std::string::npos) << text();
    hire->Buy();
    rt.RunFrames(3);
    // The first purchase alone must not change the request, since a merge needs two workers.
    EXPECT_NE(text().find("second worker"), std::string::npos) << "one worker: " << text();
    hire->Buy();
    rt.RunFrames(3);
    ASSERT_TRUE(Shown("MergeHint"));
    // The old request must be gone as well as the new one present; a text holding both would fail
    // here.
    EXPECT_EQ(text().find("second worker"), std::string::npos) << text();
    EXPECT_NE(text().find("onto the other"), std::string::npos) << text();
}

}  // namespace
}  // namespace Game::test
