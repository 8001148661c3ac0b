// The observer host: when it initialises and prepares its modules, which module a type search finds, how
// character spawns and despawns become one registration event, and when the saver writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using Journal = std::vector<std::string>;

// A module that writes down what the host and the saver ask of it.
class JournalModule : public SavableStateObserverModule {
public:
    // The journal is borrowed from the test, which has to keep it alive for as long as the module
    // may be called.
    explicit JournalModule(Journal* journal) : journal_(journal) {}
    void Setup() override { journal_->push_back("Setup " + name()); }
    void Save() override { journal_->push_back("Save " + name()); }

protected:
    void Init() override {
        // True only if the host has handed itself to the module and is already the current
        // instance, so the entry shows that both are in place before Init runs.
        const bool byHost = Observer() && Observer() == GameObserver::Instance();
        journal_->push_back("Init " + name() + (byHost ? " by the host" : " without the host"));
    }

private:
    Journal* journal_;
};
// Adds no behaviour; it differs from its base only in type, which is what the type search needs.
class DerivedModule : public JournalModule {
public:
    using JournalModule::JournalModule;
};
// Neither savable nor a journal module.
class PlainModule : public StateObserverModule {
public:
    void Setup() override {}

protected:
    void Init() override {}
};

// Builds on the world that is not booted, so a test can either make its own host or call Boot for
// the full one.
class ObserverHost : public WorkerWorld {
protected:
    // A host as content makes it: asleep, given its modules (and a saver), then woken.
    GameObserver* CreateHost(std::vector<StateObserverModule*> list,
                             std::vector<SavableStateObserverModule*> saved = {}, bool wake = true) {
        engine::GameObject* object = engine::GameObject::Create("GameObserver", nullptr, false);
        auto* created = object->AddComponent<GameObserver>();
        // The lists are filled in while the object sleeps, because waking is what makes the host
        // initialise its modules.
        created->_modules = std::move(list);
        // The saver has a list of its own, so the order of saving can differ from the order of
        // setup.
        object->AddComponent<ObserverSaver>()->_observers = std::move(saved);
        if (wake) object->SetActive(true);
        return created;
    }
    // Gives every searched type the same signature, so that the table below can hold the searches
    // as plain function pointers. The result comes back as the common base.
    template <class T>
    static StateObserverModule* Find(bool& found) {
        T* module = nullptr;
        found = GameObserver::TryGetModule(module);
        return module;
    }
    template <class M>
    M* Module(const std::string& name) {
        return engine::Resources::Create<M>(name, &calls);
    }

    // Shared by all modules of a test, so entries of different modules stand in the order the
    // calls were made.
    Journal calls;
};

TEST_F(ObserverHost, InitialisesItsModulesOnceInListOrderWhenCreatedAndSetsThemUpPerLevel) {
    JournalModule* a = Module<JournalModule>("A");
    JournalModule* b = Module<JournalModule>("B");
    // B is listed before A although A was created first, so the journal tells list order from
    // creation order.
    GameObserver* created = CreateHost({b, a}, {}, false);
    EXPECT_TRUE(calls.empty()) << "nothing before the host object wakes";

    created->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (Journal{"Init B by the host", "Init A by the host"}));
    EXPECT_EQ(GameObserver::Instance(), created);
    EXPECT_EQ(a->Observer(), created);

    calls.clear();
    rt.RunFrames(3);
    // Switching the object off and on again wakes it a second time, which must not initialise the
    // modules anew.
    created->gameObject()->SetActive(false);
    created->gameObject()->SetActive(true);
    EXPECT_TRUE(calls.empty()) << "Init runs once per run, not per frame or activation";

    // Setup has no such guard: two loads give two full rounds, each in list order.
    created->OnLevelLoaded();
    created->OnLevelLoaded();
    EXPECT_EQ(calls, (Journal{"Setup B", "Setup A", "Setup B", "Setup A"}));
}

TEST_F(ObserverHost, TypeSearchFindsTheFirstModuleThatIsOfTheType) {
    JournalModule* a = Module<JournalModule>("A");
    JournalModule* b = Module<JournalModule>("B");
    DerivedModule* d = Module<DerivedModule>("D");
    auto* plain = engine::Resources::Create<PlainModule>("Plain");

    struct Row {
        const char* name;
        std::vector<StateObserverModule*> modules;
        StateObserverModule* (*find)(bool& found);
        StateObserverModule* expected;
    };
    const std::vector<Row> rows = {
        {"two of the type: the first in the list", {plain, b, a}, &Find<JournalModule>, b},
        {"a derived module counts as the type", {plain, d, a}, &Find<JournalModule>, d},
        {"the derived type skips its base", {a, plain, d}, &Find<DerivedModule>, d},
        {"an abstract base finds the first savable", {plain, a, d}, &Find<SavableStateObserverModule>, a},
        {"none of the type", {plain, a}, &Find<WorkersContainer>, nullptr},
    };
    for (const Row& row : rows) {
        GameObserver* created = CreateHost(row.modules);
        bool found = false;
        EXPECT_EQ(row.find(found), row.expected) << row.name;
        // The returned flag and the pointer have to agree, also for the row that finds nothing.
        EXPECT_EQ(found, row.expected != nullptr) << row.name;
        engine::Object::Destroy(created->gameObject());
        // Destruction takes effect at the end of the frame. The step lets this row's host go
        // before the next row creates its own, since the search goes through the one current
        // instance.
        rt.Step();
    }

    // Without any host there is nothing to find.
    JournalModule* none = a;
    // The pointer starts out non-null on purpose: a failed search has to overwrite it with null,
    // not just return false.
    EXPECT_FALSE(GameObserver::TryGetModule(none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(ObserverHost, SaverSavesOnPauseAndOnQuitButNotOnResume) {
    JournalModule* a = Module<JournalModule>("A");
    JournalModule* b = Module<JournalModule>("B");
    // The two lists are in opposite order, so "Save B" coming first shows that saving follows the
    // saver's list.
    CreateHost({a, b}, {b, a});
    calls.clear();

    rt.NotifyPause(true);
    EXPECT_EQ(calls, (Journal{"Save B", "Save A"}));
    calls.clear();
    rt.NotifyPause(false);
    EXPECT_TRUE(calls.empty());
    // Quitting saves again even though a pause has already saved.
    rt.NotifyQuit();
    EXPECT_EQ(calls, (Journal{"Save B", "Save A"}));
}

TEST_F(ObserverHost, RepeatedSpawnsOfOneCharacterRegisterItOnce) {
    Boot();
    Worker* a = Hire("a", 1, spots[0]);
    EXPECT_EQ(Take(), (Journal{"+a", "refill"}));
    EXPECT_EQ(host->Characters(), std::vector<Character*>{a->Owner()});

    rt.Step();  // its first start raises the spawn notice again
    // Two more initialisations, the second with the worker's own id, must not count as a new
    // character either.
    a->Owner()->ForceInit();
    a->Owner()->ForceInit(Guid(a));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host->Characters().size(), 1u);

    // One despawn is enough to end the registration, however often the spawn notice was raised
    // before.
    engine::Pool::Despawn(a->Owner()->gameObject());
    EXPECT_EQ(Take(), (Journal{"count 1", "-a"}));
    EXPECT_TRUE(host->Characters().empty());
}

TEST_F(ObserverHost, DespawnOfACharacterNeverRegisteredRelaysNothing) {
    Boot();
    int despawns = 0;
    // Counts the notices independently of the host, to show that the despawn was really announced
    // and the host chose not to relay it.
    const auto token = Character::onDespawn.Add([&](Character*) { ++despawns; });

    // Made and put away again before it ever initialised.
    engine::GameObject* object =
        engine::Pool::Spawn(workerTemplate, spots[0]->CharacterPosition(), engine::Quaternion::identity);
    engine::Pool::Despawn(object);
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before this test returns.
    Character::onDespawn.Remove(token);

    EXPECT_EQ(despawns, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(roster->BackstageCount(), 0);
}

TEST_F(ObserverHost, UnloadingTheGameSceneUnregistersEveryCharacter) {
    Boot();
    Hire("a", 1, spots[0]);
    Hire("b", 2, spots[1]);
    HireWorking("c", 3, zones[0]);
    // Throws away the entries from hiring, so that the next Take holds only what unloading causes.
    Take();

    UnloadPlay();
    Journal unregistered;
    // Unloading may journal other things as well, such as a worker stopping; only the entries
    // starting with a minus are removals.
    for (const std::string& entry : Take())
        if (entry[0] == '-') unregistered.push_back(entry);
    // The characters leave in the order they were hired, the working one included.
    EXPECT_EQ(unregistered, (Journal{"-a", "-b", "-c"}));
    EXPECT_TRUE(host->Characters().empty());
}

TEST_F(ObserverHost, DestroyedHostNoLongerFollowsCharacters) {
    Boot();
    engine::Object::Destroy(hostObject);
    // The host is gone only after this step, and the instance is then null.
    rt.Step();
    EXPECT_EQ(GameObserver::Instance(), nullptr);

    Worker* a = Hire("a", 1, spots[0]);
    engine::Pool::Despawn(a->Owner()->gameObject());
    EXPECT_TRUE(Take().empty()) << "no registration, so no roster follows the worker either";
    EXPECT_EQ(roster->WorkersCount(), 0);
    EXPECT_EQ(roster->BackstageCount(), 0);
}

}  // namespace
}  // namespace workers_test
