// The worker roster: the backstage loaded from the store and kept across levels, what registrations, merges
// and moves announce and in which order, the best record for the bench, the free-worker queries and the
// stored "WorkersDatas" text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::SavingSystem::Saving;
using Journal = std::vector<std::string>;

// Runs the worker roster in a booted game world and compares three views of it: the journal of
// announcements, the roster's own counts and records, and the text in the store. A worker is
// either spawned or waits as a record in the backstage; spawning takes its record out, despawning
// puts it back at the end, and a merge uses one up. Take() hands over the journal and empties it,
// so calls whose result is ignored merely discard the setup's entries. Fixed guids keep expected
// records and stored text readable.
const std::string kA = "0000000a-0000-4000-8000-00000000000a";
const std::string kB = "0000000b-0000-4000-8000-00000000000b";
const std::string kC = "0000000c-0000-4000-8000-00000000000c";
const std::string kD = "0000000d-0000-4000-8000-00000000000d";

// Adds raw access to the roster's stored text. Store has to run before Boot, since the backstage
// is loaded there. Stored returns a marker for an absent key, which tells a roster never written
// from one written as an empty array.
class Roster : public WorkerWorld {
protected:
    static void Store(const std::string& text) {
        engine::PlayerPrefs::SetString(Saving::kWorkersDatasKey, text);
    }
    static std::string Stored() {
        return engine::PlayerPrefs::GetString(Saving::kWorkersDatasKey, "<absent>");
    }
};

TEST_F(Roster, WithoutAStoredRosterTheBackstageIsEmptyAndSavesAsAnEmptyArray) {
    Boot();
    EXPECT_EQ(roster->BackstageCount(), 0);
    EXPECT_FALSE(roster->HasBackstageWorkers());
    // The record starts filled so that the failed query can be seen to reset it instead of leaving
    // the old value.
    std::optional<SavedWorkerData> record = SavedWorkerData{"x", 2};
    EXPECT_FALSE(roster->TryGetBackstageWorkerData(record));
    EXPECT_FALSE(record.has_value());
    EXPECT_EQ(Stored(), "<absent>");

    rt.NotifyPause(true);
    EXPECT_EQ(Stored(), "[]");
}

TEST_F(Roster, LoadsTheStoredRosterKeepingTheFirstRecordOfARepeatedGuid) {
    Store(R"([{"guid":")" + kA + R"(","level":2},{"guid":")" + kB + R"(","level":1},{"guid":")" + kA +
          R"(","level":4}])");
    // Subscribers from before the run's initialisation do not survive it.
    int early = 0;
    roster->onUpdateBackstageCount.Add([&](int) { ++early; });
    Boot();

    // The repeated kA keeps its first level, 2, and its first place; the later level 4 is dropped.
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 2}, {kB, 1}}));
    roster->AddFreeWorker({kC, 3});
    EXPECT_EQ(early, 0);
    EXPECT_EQ(Take(), Journal{"count 3"});
}

TEST_F(Roster, BestRecordIsTheHighestLevelAndStaysUntilItsWorkerSpawns) {
    Store(R"([{"guid":")" + kA + R"(","level":1},{"guid":")" + kB + R"(","level":3},{"guid":")" + kC +
          R"(","level":3},{"guid":")" + kD + R"(","level":2}])");
    Boot();

    std::optional<SavedWorkerData> best;
    ASSERT_TRUE(roster->TryGetBackstageWorkerData(best));
    EXPECT_EQ(*best, (SavedWorkerData{kC, 3})) << "of equal levels, the last in the backstage";
    ASSERT_TRUE(roster->TryGetBackstageWorkerData(best));
    EXPECT_EQ(*best, (SavedWorkerData{kC, 3})) << "reading leaves the record in place";
    EXPECT_EQ(roster->BackstageCount(), 4);

    // The hiring area refills the bench from the best record each time.
    std::vector<std::string> order;
    // Each hire takes the best record out and so uncovers the next. From A1, B3, C3, D2 the order
    // is C3, B3, D2, A1.
    for (int i = 0; i < 4; ++i) {
        Worker* worker = HireFromBackstage("w" + std::to_string(i), spots[static_cast<std::size_t>(i)]);
        ASSERT_NE(worker, nullptr);
        order.push_back(Guid(worker) + " " + std::to_string(worker->Level()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{kC + " 3", kB + " 3", kD + " 2", kA + " 1"}));
    EXPECT_FALSE(roster->TryGetBackstageWorkerData(best));
    EXPECT_EQ(roster->WorkersCount(), 4);
}

TEST_F(Roster, SpawnReportsTheCountOnlyWhenItsGuidLeavesTheBackstage) {
    struct Row {
        const char* name;
        std::string guid;
        Journal expected;
    };
    const std::vector<Row> rows = {
        // ForceInit registers (and takes the record out) before the move into the spot raises the channel.
        {"guid in the backstage", kB, {"count 1", "+w", "refill"}},
        {"new guid", kD, {"+w", "refill"}},
    };
    Store(R"([{"guid":")" + kA + R"(","level":1},{"guid":")" + kB + R"(","level":2}])");
    Boot();
    for (const Row& row : rows) {
        Worker* worker = Hire("w", 2, spots[0], row.guid);
        EXPECT_EQ(Take(), row.expected) << row.name;
        rt.Step();  // its first start and the landing on the spot add nothing
        EXPECT_EQ(Take(), Journal{}) << row.name;
        EXPECT_EQ(roster->Workers(), std::vector<Worker*>{worker}) << row.name;

        engine::Pool::Despawn(worker->Owner()->gameObject());  // its record goes back into the backstage
        // Drops the despawn's entries, so the next row starts with an empty journal and a free
        // first spot.
        Take();
    }
    // kA never left the backstage. kB was taken out by its spawn and came back at the end, and kD,
    // which was new, followed it.
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 1}, {kB, 2}, {kD, 2}}));
}

TEST_F(Roster, PlayerMergeKeepsTheCounterAndMovesThePowerToTheNextRow) {
    Boot();
    // One waiting record keeps the counter above zero, so the merge shows as 1, 2 and back to 1,
    // and the bystander can be checked for being left alone.
    roster->AddFreeWorker({kC, 1});
    Worker* a = HireWorking("a", 2, zones[0]);
    Worker* b = HireWorking("b", 2, zones[1]);
    Take();
    const int shownBefore = roster->BackstageCount();
    EXPECT_EQ(building->BuildingDamage(), 2 * Row(2).Damage);

    // The first value is committed at once and the second is left pending. The store is therefore
    // dirty before the merge, and finding it clean afterwards shows that the merge caused the
    // commit.
    Saving::SetCoinsCount(2);
    engine::PlayerPrefs::Save();
    Saving::SetCoinsCount(3);
    rt.Step();
    EXPECT_TRUE(engine::PrefsStore::Current().Dirty()) << "coins alone wait for the quarter second";
    Drag(b)->InteractDown();
    EXPECT_TRUE(DropOn(b, a));

    EXPECT_EQ(Take(), (Journal{"b stops",  // picked up: a held worker does not work
                               "refill",   // the dragged worker leaves its zone
                               "count 2",  // its despawn puts its record into the backstage ...
                               "-b",       //
                               "count 1",  // ... and the merge takes it out again
                               "refill"}));
    EXPECT_EQ(roster->BackstageCount(), shownBefore);
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kC, 1}}));
    EXPECT_EQ(roster->Workers(), std::vector<Worker*>{a});
    EXPECT_EQ(a->Level(), 3);
    EXPECT_TRUE(a->IsWorking());
    // Two level 2 workers gave twice the damage of row 2; after the merge a single worker gives
    // that of row 3.
    EXPECT_EQ(building->BuildingDamage(), Row(3).Damage);
    EXPECT_EQ(building->Income(), Row(3).Income);
    EXPECT_EQ(zones[1]->CharacterInside(), nullptr);

    rt.Step();
    EXPECT_FALSE(engine::PrefsStore::Current().Dirty()) << "a merge commits at the end of its frame";
    // The live worker comes first and the waiting record after it. The guid of the merged worker
    // appears in neither part.
    EXPECT_EQ(Stored(), R"([{"guid":")" + Guid(a) + R"(","level":3},{"guid":")" + kC + R"(","level":1}])");
}

TEST_F(Roster, RepeatedRegistrationsAndUnregistrationsChangeNothing) {
    Boot();
    Worker* a = Hire("a", 1, spots[0]);
    Take();

    // Raises the registration directly for a worker already known, which is how a repeat can be
    // tested without a second spawn.
    host->onRegisterChanged(a->Owner(), true);
    EXPECT_EQ(Take(), Journal{"+a"}) << "only the test's own follower hears it";
    // A second subscription to the worker's moves would show here as two refills.
    Drag(a)->SetToContainableCharacter(spots[1]);
    EXPECT_EQ(Take(), Journal{"refill"}) << "the roster follows the worker's moves once";

    host->onRegisterChanged(a->Owner(), false);
    EXPECT_EQ(Take(), (Journal{"count 1", "-a"}));
    // The record is already waiting, so the repeat neither adds it again nor announces a count.
    host->onRegisterChanged(a->Owner(), false);
    EXPECT_EQ(Take(), Journal{"-a"});
    EXPECT_EQ(roster->BackstageCount(), 1);
    EXPECT_EQ(roster->WorkersCount(), 0);
}

TEST_F(Roster, CharacterWithoutAWorkerIsIgnored) {
    Boot();
    // A character with all it needs to be spawned and placed, but no Worker component.
    auto* bare = engine::Resources::Create<engine::Template>("Bare", "Bare", [](engine::GameObject& root) {
        root.AddComponent<Character>()->_rigidbody = root.AddComponent<engine::Rigidbody>();
        root.AddComponent<InteractableCharacter>();
        root.AddComponent<FlyToPoint>();
    });
    engine::GameObject* object = engine::Pool::Spawn(bare, spots[0]->CharacterPosition(), bare->rotation);
    auto* character = object->GetComponent<Character>();
    // Gives the character a name in the journal, so the test's own follower can report it.
    names[character] = "bare";
    character->ForceInit(kA);
    character->GetModule<InteractableCharacter>()->SetToContainableCharacter(spots[0]);
    engine::Pool::Despawn(object);

    // Neither a refill for the move into the spot nor a count for the despawn appears: the roster
    // did not follow this character at all.
    EXPECT_EQ(Take(), (Journal{"+bare", "-bare"}));
    EXPECT_EQ(roster->WorkersCount(), 0);
    EXPECT_EQ(roster->BackstageCount(), 0);
}

TEST_F(Roster, FreeWorkerQueriesSkipWhatIsBusy) {
    Boot();
    Worker* none = nullptr;
    // The list starts with an entry so that a failed query can be seen to empty it.
    std::vector<Worker*> list{nullptr};
    EXPECT_FALSE(roster->TryGetFreeWorker(none));
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(roster->TryGetFreeWorkers(list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(roster->TryGetAvailableWorkers(list));
    EXPECT_TRUE(list.empty());

    Worker* working = HireWorking("working", 1, zones[0]);
    Worker* held = Hire("held", 1, spots[1]);
    Worker* flying = Hire("flying", 1, spots[2]);
    Worker* idle = Hire("idle", 1, spots[3]);
    // Lets the workers land on their spots first, so that afterwards only the one sent to a zone
    // is in flight.
    rt.Step();
    Drag(held)->InteractDown();
    Drag(flying)->SetToContainableCharacter(zones[1]);  // on its way, not landed yet
    ASSERT_TRUE(Flight(flying)->IsFlying());

    Worker* first = nullptr;
    EXPECT_TRUE(roster->TryGetFreeWorker(first));
    // Working and held workers are skipped, and the flying one comes before the idle one in hiring
    // order.
    EXPECT_EQ(first, flying) << "the single free worker does not look at flights";
    EXPECT_TRUE(roster->TryGetFreeWorkers(list));
    // The list query also leaves out flying workers, so only the idle one remains.
    EXPECT_EQ(list, std::vector<Worker*>{idle});
    EXPECT_TRUE(roster->TryGetAvailableWorkers(list));
    // Available includes those at work but not those held or flying. The list is replaced, not
    // extended, by each query.
    EXPECT_EQ(list, (std::vector<Worker*>{working, idle}));
}

TEST_F(Roster, LevelChangeCarriesEveryWorkerInTheBackstageAndBackOntoTheBench) {
    Boot();
    Worker* a = Hire("a", 1, spots[0]);
    Worker* b = Hire("b", 1, spots[1]);
    Worker* c = HireWorking("c", 2, zones[0]);
    Worker* d = HireWorking("d", 4, zones[1]);
    const std::vector<std::string> guids{Guid(a), Guid(b), Guid(c), Guid(d)};
    EXPECT_EQ(building->BuildingDamage(), Row(2).Damage + Row(4).Damage);
    Take();

    UnloadPlay();
    // Workers go in the order they were hired, and each count is announced before the test's
    // follower hears of the removal.
    EXPECT_EQ(Take(), (Journal{"count 1", "-a", "count 2", "-b", "count 3", "-c", "count 4", "-d"}));
    EXPECT_EQ(roster->WorkersCount(), 0);
    EXPECT_EQ(roster->BackstageRecords(),
              (std::vector<SavedWorkerData>{{guids[0], 1}, {guids[1], 1}, {guids[2], 2}, {guids[3], 4}}));
    // Power falls to zero with the workers gone, although all their records are kept.
    EXPECT_EQ(building->BuildingDamage(), 0.0f);
    EXPECT_EQ(building->Income(), 0.0f);
    EXPECT_FALSE(building->IsAnyWorking());
    rt.Step();
    EXPECT_EQ(Stored(), R"([{"guid":")" + guids[0] + R"(","level":1},{"guid":")" + guids[1] + R"(","level":1},{"guid":")" +
                  guids[2] + R"(","level":2},{"guid":")" + guids[3] + R"(","level":4}])")
        << "between levels the store holds the whole crew, waiting";

    LoadPlay();
    std::vector<std::string> back;
    for (int i = 0; i < 4; ++i) {
        Worker* worker = HireFromBackstage("n" + std::to_string(i), spots[static_cast<std::size_t>(i)]);
        back.push_back(Guid(worker) + " " + std::to_string(worker->Level()));
    }
    // The highest level returns first, and of the two level 1 workers the later record wins, so b
    // comes back before a.
    EXPECT_EQ(back,
              (std::vector<std::string>{guids[3] + " 4", guids[2] + " 2", guids[1] + " 1", guids[0] + " 1"}));
    EXPECT_EQ(roster->BackstageCount(), 0);
    EXPECT_EQ(roster->WorkersCount(), 4);
}

TEST_F(Roster, RecordIsWrittenLiveWorkersFirstWhenACommitFollowsAChange) {
    const std::string stored = R"([{"guid":")" + kC + R"(","level":3}])";
    Store(stored);
    Boot();
    rt.Step();
    EXPECT_EQ(Stored(), stored) << "loading is no change";
    Hire("a", 2, spots[0], kA);
    Hire("b", 1, spots[1], kB);
    EXPECT_EQ(Stored(), stored) << "written when a commit may be due, not at each step";

    rt.Step();
    // The closing bracket is left off so that a fourth record can be appended below. kC was stored
    // first but now follows the two live workers, because waiting records come after them.
    const std::string crew =
        "[{\"guid\":\"0000000a-0000-4000-8000-00000000000a\",\"level\":2},"
        "{\"guid\":\"0000000b-0000-4000-8000-00000000000b\",\"level\":1},"
        "{\"guid\":\"0000000c-0000-4000-8000-00000000000c\",\"level\":3}";
    EXPECT_EQ(Stored(), crew + "]");

    // A pause, a resume and a quit each commit at once, the record with them.
    roster->AddFreeWorker({kD, 1});
    rt.NotifyPause(false);
    const std::string withD = crew + ",{\"guid\":\"0000000d-0000-4000-8000-00000000000d\",\"level\":1}]";
    EXPECT_EQ(Stored(), withD);
    // Nothing has changed since the resume, so the pause and the quit must leave the text as it
    // is.
    rt.NotifyPause(true);
    rt.NotifyQuit();
    EXPECT_EQ(Stored(), withD);
}

// A pooled worker spawned again registers before it takes its new level; the record must hold that level.
TEST_F(Roster, RespawnedPooledWorkerIsRecordedAtItsNewLevel) {
    Boot();
    Worker* first = Hire("a", 4, spots[0], kA);
    rt.Step();
    engine::Pool::Despawn(first->Owner()->gameObject());
    rt.Step();
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 4}}));
    Worker* again = Hire("b", 1, spots[1], kB);
    // Without reuse of the same character the test would not reach the case it is about, so it
    // stops here.
    ASSERT_EQ(again->Owner(), first->Owner()) << "the pool hands the same character out again";
    rt.Step();
    // A level noted at registration would give kB the pooled worker's old 4 instead of 1.
    EXPECT_EQ(Stored(), R"([{"guid":")" + kB + R"(","level":1},{"guid":")" + kA + R"(","level":4}])");
}

TEST_F(Roster, FreeWorkerWithAGuidAlreadyWaitingReplacesItsRecordInPlace) {
    Boot();
    roster->AddFreeWorker({kA, 1});
    roster->AddFreeWorker({kB, 1});
    roster->AddFreeWorker({kA, 3});
    // The replacement announces the count again although it stays at 2.
    EXPECT_EQ(Take(), (Journal{"count 1", "count 2", "count 2"}));
    // Here the newer level wins and the place is kept, unlike loading, where the first of two
    // records with one guid stays.
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 3}, {kB, 1}}));
}

// Counts lines that match both the level and the fragment, so a test can demand exactly one
// message and ignore unrelated ones.
int LinesAbout(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    const auto& lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogCapture::Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

TEST_F(Roster, CrewRecordWithBadEntriesKeepsEveryGoodOneWithOneWarning) {
    // Three entries are bad in different ways: a numeric guid, a bare string and a level given as
    // text. Together they must cause one warning, not three.
    Store(R"([{"guid":")" + kA + R"(","level":2},{"guid":7,"level":1},"worker",{"guid":")" + kB +
          R"(","level":1},{"guid":")" + kC + R"(","level":"3"}])");
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 2}, {kB, 1}}));
    EXPECT_EQ(LinesAbout(log, engine::LogLevel::Warning, "WorkersDatas"), 1);
    EXPECT_EQ(LinesAbout(log, engine::LogLevel::Error, "WorkersDatas"), 0);
}

TEST_F(Roster, CrewTextThatIsNoRecordIsCopiedBesideTheStoreBeforeAnythingIsWrittenOverIt) {
    // A store backed by a file is needed here, because the copy is looked for in that file's
    // folder.
    engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
    const std::string text = R"([{"guid":")" + kA + R"(","level":2},{"guid":")";  // cut off mid-write
    Store(text);
    // Commits the broken text before Boot reads it, so the store on disk holds it as an earlier
    // run would have left it.
    disk.Store().Commit();
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(roster->BackstageCount(), 0);

    std::vector<std::filesystem::path> copies;
    // The copy is found by the start of its name, as the rest is not fixed by the test.
    for (const auto& entry : std::filesystem::directory_iterator(disk.Store().File().parent_path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.WorkersDatas-"))
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    // Binary mode keeps line ending translation out of the comparison, which must match the broken
    // text byte for byte.
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(LinesAbout(log, engine::LogLevel::Error, copies[0].string()), 1) << "the log names the copy";

    Hire("a", 1, spots[0], kB);
    rt.Step();
    // Once the copy exists the roster saves normally again. The readable first entry, kA, is not
    // carried over from the broken text.
    EXPECT_EQ(Stored(), R"([{"guid":")" + kB + R"(","level":1}])");
}

}  // namespace
}  // namespace workers_test
