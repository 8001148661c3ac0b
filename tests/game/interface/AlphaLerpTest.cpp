// The fade-in: from 0 at start, each frame closing the lerp speed × frame time share of the way to 1, all
// of it once that share reaches 1.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "interface/AlphaLerp.h"

namespace Game::test {
namespace {

TEST(AlphaLerp, FadesInByTheShareOfTheWayTheFrameTimeGives) {
    struct Row {
        float frameTime;
        float afterOneFrame;
    };
    for (const Row& row : {Row{1.0f / 60.0f, 0.05f}, Row{1.0f / 3.0f, 1.0f}, Row{0.3f, 0.9f}}) {
        SCOPED_TRACE(testing::Message() << "frame time " << row.frameTime);
        engine::Runtime rt;
        engine::GameObject* object = engine::GameObject::Create("Panel");
        auto* group = object->AddComponent<engine::ui::CanvasGroup>();
        object->AddComponent<AlphaLerp>();
        rt.Step(row.frameTime);
        EXPECT_NEAR(group->alpha, row.afterOneFrame, 1e-5f);
        if (row.afterOneFrame < 1.0f) {
            rt.Step(row.frameTime);
            const float share = row.afterOneFrame;
            EXPECT_NEAR(group->alpha, share + (1 - share) * share, 1e-5f);
        }
    }
}

TEST(AlphaLerp, WithoutACanvasGroupItDoesNothing) {
    engine::Runtime rt;
    engine::GameObject::Create("Panel")->AddComponent<AlphaLerp>();
    rt.Step();
}

}  // namespace
}  // namespace Game::test
