// The character host: composition once per object lifetime, the spawn notice on every initialisation and
// the despawn notice on every disabling, and where a character's GUID comes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/workers/WorkerWorld.h"
#include "workers/CharacterModuleBase.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::CharacterSystem::CharacterModuleBase;
using Journal = std::vector<std::string>;

// Two fixed GUIDs, told apart by their last digits, so a test can tell a GUID it handed in from a
// generated one and one worker's from another's.
const std::string kA = "0000000a-0000-4000-8000-00000000000a";
const std::string kB = "0000000b-0000-4000-8000-00000000000b";

// Counts how often composition reaches a module.
class CountingModule : public CharacterModuleBase {
public:
    // Init and LateInit are counted apart, so a repeat of either phase shows up on its own.
    void LateInit() override { ++lateInits; }
    int inits = 0;
    int lateInits = 0;

protected:
    void Init() override { ++inits; }
};

// The class-wide notices while it lives.
class Notices {
public:
    // The callbacks are static and outlive this object, and the lambdas hold its address. The
    // tokens are kept so that the destructor can remove both; otherwise a later spawn would write
    // into a dead journal.
    Notices()
        : spawn_(Character::onSpawn.Add([this](Character*) { seen_.push_back("spawn"); })),
          despawn_(Character::onDespawn.Add([this](Character*) { seen_.push_back("despawn"); })) {}
    ~Notices() {
        Character::onSpawn.Remove(spawn_);
        Character::onDespawn.Remove(despawn_);
    }
    // Swapping empties the journal, so each call returns only the notices since the previous one.
    Journal Take() {
        Journal taken;
        taken.swap(seen_);
        return taken;
    }

private:
    Journal seen_;
    engine::Callback<Character*>::Token spawn_;
    engine::Callback<Character*>::Token despawn_;
};

// 32 lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12, joined by hyphens.
bool IsGuidText(const std::string& text) {
    // 32 digits and 4 hyphens make 36. With the length settled first, the hyphens can be checked
    // at fixed positions: 8, then 8+1+4 = 13, then 18 and 23.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // At a hyphen position only a hyphen passes; elsewhere only 0-9 and a-f do, so uppercase
        // digits are refused.
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

class CharacterHost : public BootedWorld {
protected:
    CharacterHost()
        : counted(MakeWorkerTemplate("CountedWorker", true,
                                     [](engine::GameObject& root) { root.AddComponent<CountingModule>(); })) {
    }

    // A character placed in the scene by content rather than spawned from the pool; it starts next frame.
    Character* Place(const std::string& name) {
        // Created inactive so that nothing wakes while BuildWorker is still adding components;
        // SetActive then wakes the finished object.
        engine::GameObject* object = engine::GameObject::Create(name, nullptr, false);
        BuildWorker(*object);
        object->SetActive(true);
        auto* character = object->GetComponent<Character>();
        names[character] = name;
        return character;
    }

    engine::Template* counted;
};

TEST_F(CharacterHost, NewPooledWorkerComposesAtForceInitAndIsRegisteredOnce) {
    Notices notices;
    // Spawned straight from the pool instead of through Hire, so that the state between waking and
    // ForceInit can be seen.
    engine::GameObject* object =
        engine::Pool::Spawn(counted, spots[0]->CharacterPosition(), counted->rotation);
    auto* character = object->GetComponent<Character>();
    auto* module = object->GetComponent<CountingModule>();
    names[character] = "a";
    EXPECT_EQ(module->Owner(), nullptr);
    EXPECT_EQ(notices.Take(), Journal{}) << "waking the object announces nothing";

    character->ForceInit(kA);
    EXPECT_EQ(module->Owner(), character);
    EXPECT_EQ(module->inits, 1);
    EXPECT_EQ(module->lateInits, 1);
    EXPECT_EQ(notices.Take(), Journal{"spawn"});
    // This Take is the fixture's own journal, not the notices. Registration appears once, and the
    // second initialisation below adds nothing here although it announces the spawn again.
    EXPECT_EQ(Take(), Journal{"+a"});

    rt.Step();  // the object's first start initialises it again
    EXPECT_EQ(module->inits, 1);
    EXPECT_EQ(module->lateInits, 1);
    EXPECT_EQ(notices.Take(), Journal{"spawn"});
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(character->GUID(), kA);
    EXPECT_EQ(host->Characters(), std::vector<Character*>{character});
}

TEST_F(CharacterHost, PooledWorkerSpawnedAgainKeepsItsModulesAndTakesTheNewGuid) {
    Notices notices;
    Worker* first = Hire("a", 1, spots[0], kA, counted);
    // Lets the object's first start happen now; its extra spawn notice would otherwise mix with
    // those of the second hire.
    rt.Step();
    auto* module = first->GetComponent<CountingModule>();
    engine::GameObject* object = first->gameObject();
    Drag(first)->SetToContainableCharacter(nullptr);
    // Throws away the notices of the first hire, so that what follows belongs to the despawn
    // alone.
    notices.Take();

    engine::Pool::Despawn(object);
    EXPECT_EQ(notices.Take(), Journal{"despawn"});

    Worker* again = Hire("b", 2, spots[1], kB, counted);
    EXPECT_EQ(again->gameObject(), object) << "the pool hands the same object out";
    // The counters live on the reused module, so a value of 1 after two hires means composition
    // was not repeated.
    EXPECT_EQ(module->inits, 1);
    EXPECT_EQ(module->lateInits, 1);
    EXPECT_EQ(again->Owner()->GUID(), kB);
    EXPECT_EQ(notices.Take(), Journal{"spawn"});
    rt.Step();
    EXPECT_EQ(notices.Take(), Journal{}) << "a reused object does not start again";
    EXPECT_EQ(roster->Workers(), std::vector<Worker*>{again});
    // The first worker lives on as a record with its own GUID and level, although its object now
    // belongs to the second.
    EXPECT_EQ(roster->BackstageRecords(), (std::vector<SavedWorkerData>{{kA, 1}}));
}

TEST_F(CharacterHost, PlacedCharacterGetsAFreshGuidAtItsFirstInitialisationAndKeepsIt) {
    Character* a = Place("a");
    Character* b = Place("b");
    // Waking the object does not give it a GUID; that waits for the initialisation in the next
    // frame.
    EXPECT_EQ(a->GUID(), "");

    rt.Step();
    EXPECT_TRUE(IsGuidText(a->GUID())) << a->GUID();
    EXPECT_TRUE(IsGuidText(b->GUID())) << b->GUID();
    EXPECT_NE(a->GUID(), b->GUID());

    const std::string guid = a->GUID();
    // A further initialisation without a GUID must keep the existing one instead of generating
    // another.
    a->ForceInit();
    rt.Step();
    EXPECT_EQ(a->GUID(), guid);
}

TEST_F(CharacterHost, GuidGivenBeforeTheFirstInitialisationIsKept) {
    Character* a = Place("a");
    // This comes before the object's first start. The step then initialises it again without a
    // GUID, which must not replace kA.
    a->ForceInit(kA);
    rt.Step();
    EXPECT_EQ(a->GUID(), kA);
}

TEST_F(CharacterHost, ForceInitOfAComposedCharacterOnlyAnnouncesTheSpawn) {
    Worker* a = Hire("a", 1, spots[0], kA, counted);
    rt.Step();
    auto* module = a->GetComponent<CountingModule>();
    // Listening starts only after the hire and its first frame, and Take drops the fixture's
    // entries so far, so just the ForceInit below is observed.
    Notices notices;
    Take();

    a->Owner()->ForceInit();
    EXPECT_EQ(notices.Take(), Journal{"spawn"});
    EXPECT_EQ(module->inits, 1);
    EXPECT_EQ(module->lateInits, 1);
    EXPECT_EQ(a->Owner()->GUID(), kA);
    EXPECT_EQ(Take(), Journal{});
}

}  // namespace
}  // namespace workers_test
