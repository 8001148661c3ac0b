// The tutorial as content wires it into the whole game: played by the driver (through the pointer) from a
// fresh store it shows each stage's hint in turn and ends at stage 4 with one completion event; ten quick
// taps on the site while the tapping hint shows reach full boost and complete that stage; the creative mode
// shows none of it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/Saving.h"
#include "core/TutorialObserver.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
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

// Boot selects the game's mode and loads it from its first scene; tests then step frames until a
// condition holds or a frame limit is reached. Progress is read from outside: hints by object
// name, the stage from the saved data, completions from a listener on the tutorial module, and the
// closing event from recorded service calls. Because hints are found by name, the names in kHints
// must match those the content gives its objects. Mode switches and the data path are global and
// are put back after each test.
engine::GameObject* Named(const std::string& name) {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->name() == name) return object;
    return nullptr;
}

// A name that matches no object counts as not shown. The whole hierarchy is considered, so a hint
// under an inactive parent is not shown either.
bool Shown(const std::string& name) {
    const engine::GameObject* hint = Named(name);
    return hint && hint->activeInHierarchy();
}

// Members are built in declaration order, so the temporary folder and the scoped stores exist
// before the runtime and outlast it. previous_ is filled in the initialiser list, before the
// constructor body replaces the path it remembers.
class TutorialContent : public testing::Test {
protected:
    TutorialContent() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
    }
    ~TutorialContent() override {
        content::UseAutoplay(false);
        content::UseCreativeScene(false);
        engine::Application::SetPersistentDataPath(previous_);
    }

    // The mode switches come before the scenes are registered and loaded. The listener waits until
    // a frame has run, because the host's initialisation empties the module's list and would drop
    // one added sooner.
    void Boot(bool autoplay, bool creative = false) {
        content::UseAutoplay(autoplay);
        content::UseCreativeScene(creative);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        rt.Step();
        content::TutorialModule()->onCompleted.Add([this](int stage) { completed.push_back(stage); });
    }
    // The normal and the creative mode run their levels in differently named scenes, so either
    // name counts.
    bool LevelRunning() const {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && (active->name() == "Play" || active->name() == "Creo");
    }
    // The whole argument list is compared as text, so an event with the same name but further
    // arguments is not counted.
    int TutorialEndEvents() const {
        int count = 0;
        for (const auto& call : clients_.AllCalls())
            count += call.call == "DesignEvent" && call.args.dump() == R"(["af_tutorial_complete"])";
        return count;
    }
    bool AnyHintShown() const {
        for (const auto& names : kHints)
            for (const std::string& name : names)
                if (Shown(name)) return true;
        return false;
    }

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
    // The predicate also watches: it runs as the frames go by and latches a stage as seen once one
    // of its hints is up, since a delayed hint is absent for part of its stage. For the last stage
    // either of its two names is enough.
    const bool ended = rt.RunUntil(
        [&] {
            const int stage = Saving::TutorialStage();
            // Stage 4 is the end and has no entry in kHints, so it must not be used as an index.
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

    // Ten more seconds, long enough for a late delayed hint or a repeated completion event to give
    // itself away.
    rt.RunFrames(600);
    EXPECT_FALSE(AnyHintShown()) << "nothing shows once the tutorial is over";
    EXPECT_EQ(Saving::TutorialStage(), 4);
    EXPECT_EQ(TutorialEndEvents(), 1);
}

TEST_F(TutorialContent, TenQuickTapsOnTheSiteWhileTheTapHintShowsCompleteTheTapStage) {
    engine::PlayerPrefs::SetInt("StartedLevel", 1);  // not a first launch, which would wipe the rest
    // Stored before Boot, so the game starts directly at the tapping stage, the third when counted
    // from 0.
    Saving::SetTutorialStage(2);
    engine::PlayerPrefs::SetInt("QuillaryGDPR", 1);  // consent given in an earlier run
    Boot(false);
    ASSERT_TRUE(rt.RunUntil([this] { return LevelRunning(); }, 600));
    ASSERT_TRUE(rt.RunUntil([] { return Shown("TapHint"); }, 180)) << "the hint shows after its delay";
    TapAdjustment* boost = Named("TapAdjustment")->GetComponent<TapAdjustment>();
    // The middle of the screen: the site, under no part of the interface that takes presses.
    const float x = 270.0f;
    const float y = 480.0f;
    const engine::GameObject* over = engine::ui::EventSystem::RaycastTopmost({x, y});
    // The message is built only when the check fails, which is when the pointer is not null, so
    // reading the name there is sound.
    ASSERT_EQ(over, nullptr) << over->name();
    // A tap takes a press frame and a release frame, so ten last 20 frames, a third of a second.
    // The stage is checked before each one, which shows that nine taps are not enough and the
    // tenth completes it.
    for (int tap = 1; tap <= 10; ++tap) {
        EXPECT_EQ(Saving::TutorialStage(), 2) << "before tap " << tap;
        engine::Input::FeedPointer(x, y, true);
        rt.Step();
        engine::Input::FeedPointer(x, y, false);
        rt.Step();
    }
    EXPECT_EQ(boost->_tapCounter.RawNormalizedTime(), 1.0f);
    EXPECT_EQ(Saving::TutorialStage(), 3);
    // Stages 0 and 1 were skipped through the saved value, so they are not announced.
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_FALSE(Shown("TapHint"));
    EXPECT_TRUE(Shown("MergeText")) << "the merge stage asks for a second worker";
}

TEST_F(TutorialContent, TheCreativeModeShowsNoHintWhilePlaying) {
    Boot(true, true);
    bool anyShown = false;
    // The predicate never returns true, so the run uses its full 5400 frames, 90 seconds, while
    // looking for hints along the way.
    rt.RunUntil(
        [&] {
            anyShown = anyShown || AnyHintShown();
            return false;
        },
        60 * 90);
    EXPECT_FALSE(anyShown);
    EXPECT_EQ(Saving::TutorialStage(), 0);
    EXPECT_TRUE(completed.empty());
    // Guards against an empty pass: without purchases, the absence of hints could simply mean that
    // no play took place.
    EXPECT_GT(Saving::PurchasedWorkers(), 1) << "the driver did play";
    EXPECT_EQ(TutorialEndEvents(), 0);
}

}  // namespace
}  // namespace Game::test
