// Scenes as the game uses them: registered builders, loading over two frames or at once, objects that wake
// only once their whole scene is built, immediate unloads, the active scene and objects kept across unloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using test::CallLog;
using test::MakeRecorded;
using test::Recorder;

// Runs scenes through their whole life: a test registers a builder under a name, loads it at once
// or over two frames, steps the runtime and unloads it again. Builders make objects, often
// recorders that write their callbacks to a log the test owns, so the order of waking and
// destroying can be compared as text. The static SceneManager calls are made while the test's
// Runtime is alive. Logs are declared before the Runtime, so they outlive the recorders that point
// at them. This helper looks for one exact entry where the full order does not matter.
bool Has(const CallLog& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(Scene, LoadSceneAsyncCompletesOnTheSecondFrame) {
    CallLog log;
    Runtime runtime;
    SceneManager::Register("Play", [&log](Scene&) { MakeRecorded(log, "Foreman"); });
    int completed = 0;
    int loaded = 0;
    // The comparison adds 0 or 1, so a load of some other scene would not count.
    SceneManager::sceneLoaded().Add([&](Scene* scene, LoadSceneMode) { loaded += scene->name() == "Play"; });

    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Play");
    ASSERT_NE(op, nullptr);
    // Adding the handler after the call is early enough, because the load makes no progress until
    // the first Step.
    op->completed.Add([&](AsyncOperation* done) { completed += done == op.get(); });
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());

    // The first frame only moves progress to one half: the builder has not run, so the scene
    // cannot be found and nothing has woken.
    runtime.Step();
    EXPECT_EQ(op->progress(), 0.5f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Play"), nullptr);
    EXPECT_TRUE(log.empty());

    runtime.Step();
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(SceneManager::GetSceneByName("Play"), nullptr);
    EXPECT_TRUE(SceneManager::GetSceneByName("Play")->isLoaded());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Has(log, "Foreman.Awake"));
    // The scene is built early enough in the second frame for its objects to get that same frame's
    // Update.
    EXPECT_TRUE(Has(log, "Foreman.Update"));

    // A further frame must not report the finished operation again.
    runtime.Step();
    EXPECT_EQ(completed, 1);
}

TEST(Scene, AnUnknownSceneIsAnErrorAndLoadsNothing) {
    LogCapture capture;
    Runtime runtime;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    // One error from the asynchronous load and one from the immediate load.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains("Nowhere"));
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

// The first object's Awake looks for the last one the builder makes into "Play".
class FindsTheLast : public Behaviour {
public:
    // Stays null both when the scene cannot be found yet and when it holds no root named "Last",
    // so comparing it with the real object catches a wake that came too soon.
    GameObject* found = nullptr;
    void Awake() override {
        Scene* play = SceneManager::GetSceneByName("Play");
        if (!play) return;  // not loaded yet: woken too early
        for (GameObject* root : play->GetRootGameObjects())
            if (root->name() == "Last") found = root;
    }
};

TEST(Scene, ObjectsStayAsleepUntilTheWholeBuilderHasReturned) {
    CallLog log;
    Runtime runtime;
    FindsTheLast* first = nullptr;
    GameObject* last = nullptr;
    SceneManager::Register("Play", [&](Scene& scene) {
        first = GameObject::Create("First")->AddComponent<FindsTheLast>();
        // A child, so the test also covers waking below the root level.
        MakeRecorded(log, "Middle", first->transform());
        last = GameObject::Create("Last");
        EXPECT_EQ(last->scene(), &scene);
        // Created active, yet inactive in the hierarchy for as long as the builder runs.
        EXPECT_FALSE(first->gameObject()->activeInHierarchy());
        log.push_back("built");
    });
    Scene* scene = SceneManager::LoadScene("Play");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(first->found, last);
    // "built" has to come first. First is not a recorder and so leaves no entry, and without a
    // Step there is no Start or Update.
    EXPECT_EQ(log, (CallLog{"built", "Middle.Awake", "Middle.OnEnable"}));
    EXPECT_TRUE(last->activeInHierarchy());
}

TEST(Scene, AnObjectTheBuilderKeepsAcrossLoadsStillWakesWithItsScene) {
    Runtime runtime;
    FindsTheLast* manager = nullptr;
    GameObject* last = nullptr;
    SceneManager::Register("Play", [&](Scene&) {
        manager = GameObject::Create("Manager")->AddComponent<FindsTheLast>();
        // Moves the manager to another scene in the middle of the build. If the move woke it,
        // Awake would run before "Last" exists and found would stay null.
        Object::DontDestroyOnLoad(manager->gameObject());
        EXPECT_FALSE(manager->gameObject()->activeInHierarchy());
        last = GameObject::Create("Last");
    });
    SceneManager::LoadScene("Play");
    EXPECT_EQ(manager->found, last);
    EXPECT_TRUE(manager->isActiveAndEnabled());
    EXPECT_EQ(manager->gameObject()->scene()->name(), "DontDestroyOnLoad");
    SceneManager::UnloadScene("Play");
    EXPECT_TRUE(manager->IsAlive());
}

TEST(Scene, NewObjectsGoIntoTheActiveSceneOrTheOneBeingBuilt) {
    Runtime runtime;
    SceneManager::Register("Init", [](Scene&) { GameObject::Create("Boot"); });
    SceneManager::Register("Play", [](Scene&) { GameObject::Create("Board"); });
    Scene* init = SceneManager::LoadScene("Init");
    // The first scene loaded is active without a call to SetActiveScene.
    EXPECT_EQ(SceneManager::GetActiveScene(), init);
    Scene* play = SceneManager::LoadScene("Play");
    EXPECT_EQ(SceneManager::GetActiveScene(), init);  // loading does not switch
    // Board went into Play although Init was active: during a build the scene being built comes
    // first.
    EXPECT_EQ(play->GetRootGameObjects().at(0)->name(), "Board");
    EXPECT_EQ(GameObject::Create("Loose")->scene(), init);

    EXPECT_TRUE(SceneManager::SetActiveScene(play));
    EXPECT_EQ(GameObject::Create("Later")->scene(), play);
    EXPECT_EQ(SceneManager::GetSceneByName("Init"), init);
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    ASSERT_TRUE(SceneManager::UnloadScene(play));
    // Unloading the active scene hands the role back to Init, the one still loaded.
    EXPECT_EQ(SceneManager::GetActiveScene(), init);
    // The pointer now names an unloaded scene, and the call must refuse it.
    EXPECT_FALSE(SceneManager::SetActiveScene(play));
    EXPECT_EQ(SceneManager::GetSceneByName("Play"), nullptr);
}

TEST(Scene, UnloadingAnAbsentSceneDoesNothing) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    SceneManager::Register("Play", [&log](Scene&) { MakeRecorded(log, "Worker"); });
    SceneManager::LoadScene("Play");
    // Drops the entries from waking, so what follows shows just what the unload calls cause.
    log.clear();
    int unloaded = 0;
    SceneManager::sceneUnloaded().Add([&](Scene*) { ++unloaded; });

    EXPECT_FALSE(SceneManager::UnloadScene("Creo"));
    EXPECT_FALSE(SceneManager::UnloadScene(nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(unloaded, 0);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    EXPECT_TRUE(SceneManager::UnloadScene("Play"));
    // OnDisable precedes OnDestroy, and both have run by the time UnloadScene returns, with no
    // Step in between.
    EXPECT_EQ(log, (CallLog{"Worker.OnDisable", "Worker.OnDestroy"}));
    EXPECT_EQ(unloaded, 1);
    // Unloading twice is the same as unloading an absent scene: false, no event and no error.
    EXPECT_FALSE(SceneManager::UnloadScene("Play"));
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST(Scene, DontDestroyOnLoadKeepsARootObjectAcrossUnloads) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    Recorder* keeper = nullptr;
    Recorder* child = nullptr;
    SceneManager::Register("Play", [&](Scene&) {
        keeper = MakeRecorded(log, "Keeper");
        child = MakeRecorded(log, "Child", keeper->transform());
        MakeRecorded(log, "Goner");
    });
    SceneManager::LoadScene("Play");
    // Called here after the load has finished, on an object that is already awake; its child moves
    // along with it.
    Object::DontDestroyOnLoad(keeper->gameObject());
    Ref<Recorder> keeperRef = keeper;
    Ref<Recorder> childRef = child;
    runtime.Step();
    log.clear();

    SceneManager::UnloadScene("Play");
    // Keeper and Child get no callback at all from the unload, not even a disable and enable pair.
    EXPECT_EQ(log, (CallLog{"Goner.OnDisable", "Goner.OnDestroy"}));
    ASSERT_TRUE(keeperRef);
    ASSERT_TRUE(childRef);
    EXPECT_TRUE(keeper->isActiveAndEnabled());
    EXPECT_NE(keeper->gameObject()->scene(), nullptr);
    runtime.Step();
    EXPECT_TRUE(Has(log, "Keeper.Update"));

    // Only roots can be kept.
    GameObject* nested = GameObject::Create("Nested", keeper->transform());
    Object::DontDestroyOnLoad(nested);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    // The refused call leaves the object where it was, under its parent.
    EXPECT_EQ(nested->transform()->parent(), keeper->transform());
}

// An OnDestroy that spawns an effect while its scene unloads: the effect lands in the unloading scene and
// goes with it instead of outliving the scene it points at.
TEST(Scene, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    CallLog log;
    Runtime runtime;
    Ref<GameObject> effect;
    SceneManager::Register("Play", [&](Scene&) {
        Recorder* worker = MakeRecorded(log, "Worker");
        // Runs in the middle of the unload, when new objects still go into the scene that is being
        // taken down.
        worker->onDestroy = [&] { effect = GameObject::Create("Poof"); };
    });
    SceneManager::LoadScene("Play");
    runtime.Step();
    SceneManager::UnloadScene("Play");
    EXPECT_FALSE(effect);
    // Checked before any Step, so the late object has to be gone when UnloadScene returns, not at
    // the end of a frame.
    EXPECT_TRUE(runtime.AllObjects().empty());
    runtime.Step();
    // An object made after the unload must land in a usable scene again; switching it off and on
    // shows that it can still wake.
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_TRUE(later->activeInHierarchy());
}

}  // namespace
}  // namespace engine
