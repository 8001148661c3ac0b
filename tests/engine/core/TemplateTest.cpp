// Templates: the tree is built asleep, so Awake sees every field the builder set, then placed and woken;
// a template marked inactive hands out a sleeping tree.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Copies in Awake what the tree holds at that moment, so a test can tell later whether the builder
// had finished before the behaviour woke.
class Worker : public Behaviour {
public:
    int level = 0;
    // The builder never sets -1, so a value still at -1 means Awake has not run, while 0 would
    // mean it ran before the level was set.
    int levelAtAwake = -1;
    bool hadToolAtAwake = false;
    void Awake() override {
        levelAtAwake = level;
        hadToolAtAwake = transform()->Find("Tool") != nullptr;
    }
};

Template MakeWorkerTemplate(bool active) {
    return Template(
        "Worker",
        [](GameObject& root) {
            // The level is set only after AddComponent returns, and the tool comes later still. An
            // Awake run from inside AddComponent would record level 0 and no tool.
            root.AddComponent<Worker>()->level = 3;
            GameObject::Create("Tool", root.transform());
        },
        active);
}

TEST(Template, InstantiateWakesTheTreeOnceItIsBuiltAndPlaced) {
    Runtime runtime;
    const Template original = MakeWorkerTemplate(true);
    Transform* yard = GameObject::Create("Yard")->transform();
    yard->SetLocalPosition({100, 0, 0});
    GameObject* made = original.Instantiate({1, 2, 3}, Quaternion::identity, yard);
    Worker* worker = made->GetComponent<Worker>();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(made->name(), "Worker");
    EXPECT_EQ(worker->levelAtAwake, 3);
    EXPECT_TRUE(worker->hadToolAtAwake);
    EXPECT_TRUE(worker->isActiveAndEnabled());
    EXPECT_EQ(made->transform()->parent(), yard);
    // The yard stands at x=100, so a position taken as local to it would read 101,2,3. Getting
    // 1,2,3 shows that Instantiate takes a world position.
    EXPECT_EQ(made->transform()->position(), (Vector3{1, 2, 3}));
}

TEST(Template, AnInactiveTemplateHandsOutASleepingTree) {
    Runtime runtime;
    const Template original = MakeWorkerTemplate(false);
    GameObject* made = original.Instantiate();
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(made->GetComponent<Worker>()->levelAtAwake, -1);
    made->SetActive(true);
    // The level set during the build is still there when activation finally runs Awake.
    EXPECT_EQ(made->GetComponent<Worker>()->levelAtAwake, 3);
}

TEST(Template, AFailingBuilderIsLoggedWithTheTemplateName) {
    LogCapture capture;
    Runtime runtime;
    // The builder throws before adding anything, yet the caller still gets an active object, and
    // the single error carries both the template name and the exception text.
    const Template broken("Scaffold", [](GameObject&) { throw std::runtime_error("missing plank"); });
    GameObject* made = broken.Instantiate();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Scaffold"));
    EXPECT_TRUE(capture.Contains("missing plank"));
}

}  // namespace
}  // namespace engine
