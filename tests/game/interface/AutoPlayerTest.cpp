// The whole game as content builds it, played by the driver through the pointer on a data folder of its
// own: the first level is completed and the second starts on the next house, the store then holds the new
// level, house and coins and the finished tutorial, and later runs on the same folder continue from there,
// through all three houses and back to the first, with one level completion in the outbox per level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "interface/AutoPlayer.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::SavedWorkerData;
using Scripts::Runtime::SavingSystem::Saving;

AutoPlayer* Driver() {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (auto* player = object->GetComponent<AutoPlayer>()) return player;
    return nullptr;
}

class AutoPlay : public testing::Test {
protected:
    AutoPlay() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
        content::UseAutoplay(true);
    }
    ~AutoPlay() override {
        content::UseAutoplay(false);
        engine::Application::SetPersistentDataPath(previous_);
    }

    // Boots the game and plays until the level number reaches `level` and its game scene has loaded.
    void PlayUntilLevel(int level, std::vector<std::string>& lines) {
        engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(folder_.Path() / "prefs.sqlite3"));
        engine::Runtime::Options options;
        options.seeded = true;
        options.seed = 7;
        engine::Runtime rt(options);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        ASSERT_NE(Driver(), nullptr);
        Driver()->report = [&lines](const std::string& line) { lines.push_back(line); };
        engine::Input::onPointer().Add([this](const engine::PointerEvent& event) {
            presses += event.phase == engine::PointerPhase::Down;
        });
        const bool reached = rt.RunUntil(
            [level] {
                const engine::Scene* active = engine::SceneManager::GetActiveScene();
                return Saving::CurrentLevelNumber() >= level && active && active->name() == "Play";
            },
            60 * 60 * 20);
        rt.NotifyQuit();
        ASSERT_TRUE(reached) << "level " << level << " not reached; level now "
                             << Saving::CurrentLevelNumber();
    }

    // Presses of the pointer over all runs: the driver has no other way to play.
    int presses = 0;
    ScopedStaticParameters parameters;
    engine::test::TempFolder folder_;
    std::filesystem::path previous_;
    engine::services::ScopedClients clients_;
    engine::services::ScopedHaptics haptics_;
};

TEST_F(AutoPlay, CompletesTheFirstLevelAndTheNextRunContinuesFromTheStore) {
    std::vector<std::string> lines;
    PlayUntilLevel(2, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("level 1 completed in ", 0), 0u) << lines[0];
    {
        engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(folder_.Path() / "prefs.sqlite3"));
        EXPECT_EQ(Saving::CurrentLevelNumber(), 2);
        EXPECT_EQ(Saving::CurrentHouse(), 1);
        EXPECT_GT(Saving::PurchasedWorkers(), 0);
        EXPECT_FALSE(Saving::WorkersDatas().empty()) << "the crew was saved at quit";
        // Every hire is a click, every placing and merge a drag, and the tutorial needs ten taps.
        EXPECT_GE(presses, Saving::PurchasedWorkers() + 10);
        EXPECT_EQ(Saving::TutorialStage(), 4);
    }
    for (int level = 2; level <= 3; ++level) {
        lines.clear();
        PlayUntilLevel(level + 1, lines);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(fmt::format("level {} completed in ", level), 0), 0u) << lines[0];
    }
    {
        engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(folder_.Path() / "prefs.sqlite3"));
        EXPECT_EQ(Saving::CurrentLevelNumber(), 4);
        EXPECT_EQ(Saving::CurrentHouse(), 0) << "the cycle wraps after the third house";
    }
    std::ifstream in(folder_.Path() / "analytics.jsonl");
    const std::string outbox{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (int level = 1; level <= 3; ++level) {
        const std::string complete = fmt::format(
            R"({{"service": "GameAnalytics", "call": "ProgressionEvent", "args": ["Complete", "af_level_complete", "af_level_number_{}"]}})",
            level);
        EXPECT_NE(outbox.find(complete), std::string::npos) << complete;
    }
}

// What only shows never changes what the game does: the same seeded game played with its frames shown, as a
// window shows them, and headless ends the level at the same moment, with the same store and outbox.
TEST_F(AutoPlay, PlaysTheSameWhetherOrNotItsFramesAreShown) {
    struct Outcome {
        std::vector<std::string> lines;
        std::vector<std::string> store;
        std::vector<SavedWorkerData> crew;
        std::string outbox;
    };
    auto play = [](bool shown) {
        engine::test::TempFolder folder;
        engine::Application::SetPersistentDataPath(folder.Path());
        Outcome outcome;
        {
            engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(folder.Path() / "prefs.sqlite3"));
            engine::Runtime::Options options;
            options.seeded = true;
            options.seed = 11;
            engine::Runtime rt(options);
            rt.SetFramesShown(shown);
            content::RegisterScenes();
            engine::SceneManager::LoadScene("Init");
            Driver()->report = [&outcome](const std::string& line) { outcome.lines.push_back(line); };
            rt.RunUntil([] { return Saving::CurrentLevelNumber() >= 2; }, 60 * 60 * 20);
            rt.RunFrames(600);  // into the next level, its walks and pop-ups under way
            rt.NotifyQuit();
            outcome.store = {
                fmt::format("coins {}", Saving::CoinsCount()),
                fmt::format("damage {}", Saving::DamagedHouseValue()),
                fmt::format("level {} house {}", Saving::CurrentLevelNumber(), Saving::CurrentHouse()),
                fmt::format("bought {} spots {} speed {}", Saving::PurchasedWorkers(),
                            Saving::PurchasedSpots(), Saving::SpeedUpgradeLevel()),
                fmt::format("merges {} tutorial {}", Saving::WokersMergeCount(), Saving::TutorialStage())};
            outcome.crew = Saving::WorkersDatas();
        }
        std::ifstream in(folder.Path() / "analytics.jsonl");
        outcome.outbox.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return outcome;
    };
    const Outcome headless = play(false);
    const Outcome shown = play(true);
    engine::Application::SetPersistentDataPath(folder_.Path());
    ASSERT_EQ(headless.lines.size(), 1u) << "the first level was completed";
    EXPECT_EQ(shown.lines, headless.lines);
    EXPECT_EQ(shown.store, headless.store);
    EXPECT_EQ(shown.crew, headless.crew);
    EXPECT_EQ(shown.outbox, headless.outbox);
}

}  // namespace
}  // namespace Game::test
