// Module composition on real scene objects: which modules an owner collects and in what order, what a module
// sees of its siblings in each stage, exact and compatible lookups, and the failures.
#include <gtest/gtest.h>

#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IModule.h"
#include "core/ModulesInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Game::Scripts::Runtime::Modules {
namespace {

// Composes when it starts, as a house does; Compose() is a later initialisation, as a character's ForceInit.
class TestOwner : public ModulesInitializer<TestOwner> {
public:
    // The first frame calls Start, so modules and their hooks must be in place before a test steps
    // the runtime.
    void Start() override { Init(this); }
    void Compose() { Init(this); }
    bool Composed() const { return _isInited(); }
};

using Journal = std::vector<std::string>;

// Records the calls made by the owner in a journal shared by the modules, which shows their order
// across objects. The two hooks let a test look at the owner from inside a stage.
class TestModule : public engine::Behaviour, public IModule<TestOwner> {
public:
    explicit TestModule(Journal* journal) : journal_(journal) {}

    TestOwner* Owner() const override { return owner_; }
    void Init(TestOwner* owner) override {
        // Stored before the hook runs, so the hook can already reach the owner.
        owner_ = owner;
        journal_->push_back("Init " + name());
        if (onInit) onInit(*this);
    }
    void LateInit() override {
        journal_->push_back("LateInit " + name());
        if (onLateInit) onLateInit(*this);
    }

    // Empty unless a test sets them, and checked before the call, since calling an empty
    // std::function throws.
    std::function<void(TestModule&)> onInit;
    std::function<void(TestModule&)> onLateInit;

private:
    // Not owned: it points at the fixture's journal, which has to outlive the module's calls.
    Journal* journal_;
    TestOwner* owner_ = nullptr;
};

// These types add nothing but their identity. Exact lookups go by concrete type, and the inherited
// constructor lets AddComponent pass the journal on.
struct ModuleA : TestModule {
    using TestModule::TestModule;
};
struct ModuleB : TestModule {
    using TestModule::TestModule;
};
struct ModuleC : TestModule {
    using TestModule::TestModule;
};
// Two concrete modules sharing a base that is never registered under its own type.
struct SharedBase : TestModule {
    using TestModule::TestModule;
};
struct SharedX : SharedBase {
    using SharedBase::SharedBase;
};
struct SharedY : SharedBase {
    using SharedBase::SharedBase;
};

// A test hangs modules under root and then steps the runtime once, which composes them.
class ModulesInitializerTest : public ::testing::Test {
protected:
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent, bool active = true) {
        return engine::GameObject::Create(name, parent->transform(), active);
    }
    template <class M>
    M* Module(engine::GameObject* object) {
        return object->AddComponent<M>(&journal);
    }
    std::vector<std::string> RegisteredNames() const {
        std::vector<std::string> names;
        // TestModule is the base of the modules used here, so this compatible lookup lists
        // whatever has been registered so far, even when called from inside a stage.
        for (TestModule* module : owner->GetModules<TestModule>()) names.push_back(module->name());
        return names;
    }

    // Members are initialised in this order: the runtime has to exist before the objects are
    // created, and root before the owner is added to it.
    engine::Runtime rt;
    Journal journal;
    engine::GameObject* root = engine::GameObject::Create("Owner");
    TestOwner* owner = root->AddComponent<TestOwner>();
};

TEST_F(ModulesInitializerTest, ALookupOfAnAbsentModuleFindsNothingBeforeAndAfterComposition) {
    // A module of the wanted type outside the owner's hierarchy, which must not be found.
    ModuleA* elsewhere = Module<ModuleA>(engine::GameObject::Create("Elsewhere"));
    // The first round runs before any frame and the second after one, so the same answers are
    // expected from an owner not yet composed and from one composed with no modules.
    for (const bool composed : {false, true}) {
        SCOPED_TRACE(composed ? "composed without modules" : "before the first composition");
        if (composed) rt.Step();
        EXPECT_EQ(owner->Composed(), composed);

        EXPECT_FALSE(owner->HasModule<ModuleA>());
        ModuleA* found = elsewhere;  // not null, to see it cleared
        EXPECT_FALSE(owner->TryGetModule(found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(RegisteredNames().empty());
        EXPECT_THROW(owner->GetModuleWithLinq<TestModule>(), engine::MissingModule);
        // Caught by hand because the message is checked as well: it has to name both the missing
        // type and the owner.
        try {
            owner->GetModule<ModuleA>();
            ADD_FAILURE() << "GetModule of an absent module returned";
        } catch (const engine::MissingModule& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("ModuleA"), std::string::npos) << text;
            EXPECT_NE(text.find("Owner"), std::string::npos) << text;
        }
    }
}

TEST_F(ModulesInitializerTest, CollectsActiveObjectsDepthFirstIncludingDisabledComponents) {
    Module<ModuleA>(root)->SetName("A");
    engine::GameObject* first = Child("First", root);
    engine::GameObject* grandchild = Child("Grandchild", first);
    engine::GameObject* sleeping = Child("Sleeping", root, false);
    engine::GameObject* second = Child("Second", root);
    // Added out of hierarchy order, so creation order and hierarchy order differ.
    Module<ModuleC>(second)->SetName("C");
    Module<ModuleB>(sleeping)->SetName("Asleep");
    auto* disabled = Module<ModuleB>(grandchild);
    disabled->SetName("B");
    // Disabling a component does not keep it out; an inactive object, like Sleeping, does.
    disabled->SetEnabled(false);
    Module<SharedX>(first)->SetName("X");

    rt.Step();

    // The walk goes root, First, its child Grandchild, then Second. All Init calls come before the
    // first LateInit, and both stages use the same order.
    EXPECT_EQ(journal, (Journal{"Init A", "Init X", "Init B", "Init C", "LateInit A", "LateInit X",
                                "LateInit B", "LateInit C"}));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"A", "X", "B", "C"}));
    EXPECT_EQ(owner->GetModule<ModuleB>(), disabled);
    EXPECT_EQ(disabled->Owner(), owner);

    // A module whose object wakes after composition stays unregistered; later Inits touch no module.
    sleeping->SetActive(true);
    // Emptied so that any call made by the second Init would show.
    journal.clear();
    owner->Compose();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(owner->GetModule<ModuleB>(), disabled);
    EXPECT_EQ(RegisteredNames().size(), 4u);
}

TEST_F(ModulesInitializerTest, ExactLookupsIgnoreBaseTypesWhileCompatibleLookupsFollowHierarchyOrder) {
    // The view is made before composition and read after it: it sees the modules present when iterated.
    auto lazy = owner->GetModules<SharedBase>();
    engine::GameObject* child = Child("Child", root);
    SharedX* x = Module<SharedX>(child);
    SharedY* y = Module<SharedY>(root);  // created later, but first in hierarchy order
    rt.Step();

    // Registration uses the concrete type alone, so asking for the base exactly finds nothing,
    // although two modules derive from it.
    EXPECT_FALSE(owner->HasModule<SharedBase>());
    EXPECT_THROW(owner->GetModule<SharedBase>(), engine::MissingModule);
    EXPECT_EQ(owner->GetModule<SharedX>(), x);
    EXPECT_EQ(owner->GetModule<SharedY>(), y);
    SharedX* found = nullptr;
    EXPECT_TRUE(owner->TryGetModule(found));
    EXPECT_EQ(found, x);

    // The compatible lookup returns the first match in hierarchy order. SharedY sits on the root
    // and so comes before SharedX on the child, which was created earlier.
    EXPECT_EQ(owner->GetModuleWithLinq<SharedBase>(), y);
    EXPECT_EQ(owner->GetModuleWithLinq<IModule<TestOwner>>(), y);
    std::vector<SharedBase*> all;
    for (SharedBase* module : lazy) all.push_back(module);
    // The range made before the first frame still yields both modules, since the owner is searched
    // when the loop runs.
    EXPECT_EQ(all, (std::vector<SharedBase*>{y, x}));
    EXPECT_THROW(owner->GetModuleWithLinq<ModuleA>(), engine::MissingModule);
    // No match is an empty range here, whereas the single lookup above throws.
    EXPECT_TRUE(std::ranges::empty(owner->GetModules<ModuleA>()));
}

TEST_F(ModulesInitializerTest, AModuleSeesEarlierSiblingsInInitAndAllOfThemInLateInit) {
    std::vector<std::string> seen;
    auto probe = [&](const char* stage) {
        // The stage is captured by value because the returned hook runs after probe has returned;
        // a reference to the parameter would dangle by then.
        return [this, &seen, stage](TestModule& self) {
            std::string line = self.name() + " " + stage + ":";
            for (const std::string& name : RegisteredNames()) line += " " + name;
            line += owner->HasModule<ModuleB>() ? " (has B)" : "";
            seen.push_back(line);
        };
    };
    TestModule* a = Module<ModuleA>(root);
    TestModule* b = Module<ModuleB>(Child("Child", root));
    a->SetName("A");
    b->SetName("B");
    for (TestModule* module : {a, b}) {
        module->onInit = probe("Init");
        module->onLateInit = probe("LateInit");
    }
    rt.Step();

    // A module is registered once its own Init has returned: A sees nobody in Init, and B sees A
    // but not itself. By LateInit both are registered.
    EXPECT_EQ(seen, (std::vector<std::string>{"A Init:", "B Init: A", "A LateInit: A B (has B)",
                                              "B LateInit: A B (has B)"}));
}

TEST_F(ModulesInitializerTest, ASecondModuleOfOneConcreteTypeAbandonsCompositionForGood) {
    engine::LogCapture log;
    ModuleA* first = Module<ModuleA>(root);
    first->SetName("A1");
    Module<ModuleA>(Child("Child", root))->SetName("A2");
    Module<ModuleB>(root)->SetName("B");  // after A1 on the root, so it comes before A2
    // The order of the walk is A1, B, A2, C, so the duplicate comes third and C stands for what
    // follows a failure.
    Module<ModuleC>(Child("Last", root))->SetName("C");

    rt.Step();  // the owner's Start composes; the engine boundary logs the failure

    // A2 gets its Init call before its registration is refused. C is not reached, and no module
    // gets LateInit, not even those already registered.
    EXPECT_EQ(journal, (Journal{"Init A1", "Init B", "Init A2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("ModuleA")) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // The owner counts as composed in spite of the failure, which is why the second Compose below
    // does nothing.
    EXPECT_TRUE(owner->Composed());
    // The first module of the type keeps its place; the duplicate does not replace it.
    EXPECT_EQ(owner->GetModule<ModuleA>(), first);
    EXPECT_TRUE(owner->HasModule<ModuleB>());
    EXPECT_FALSE(owner->HasModule<ModuleC>());

    owner->Compose();  // no retry
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"A1", "B"}));
}

// Asks for a module the owner lacks, each frame, as game code does from Update.
class Asker : public engine::Behaviour {
public:
    TestOwner* owner = nullptr;
    int asked = 0;
    int answered = 0;
    void Update() override {
        // Counted before the lookup, while answered is counted after it, so the gap between the
        // two shows that the exception left Update early.
        ++asked;
        owner->GetModule<ModuleC>();
        ++answered;
    }
};

TEST_F(ModulesInitializerTest, AMissingModuleEndsTheAskingUpdateAndTheFrameGoesOn) {
    engine::LogCapture log;
    Module<ModuleA>(root);
    auto* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
    asker->owner = owner;
    rt.Step();
    rt.Step();

    // The second call shows that a throwing Update does not switch the component off or stop later
    // frames.
    EXPECT_EQ(asker->asked, 2);
    EXPECT_EQ(asker->answered, 0);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    const std::string& line = log.Lines().back().text;
    // The logged line names the object and method that asked, the missing type and the owner,
    // enough to trace the failure from the log.
    EXPECT_NE(line.find("Asker.Update"), std::string::npos) << line;
    EXPECT_NE(line.find("ModuleC"), std::string::npos) << line;
    EXPECT_NE(line.find("Owner"), std::string::npos) << line;
}

}  // namespace
}  // namespace Game::Scripts::Runtime::Modules
