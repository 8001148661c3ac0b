// The tap-boost visuals as the worker template carries them: every form the static puddle may pick is a
// shape of its mesh, the scale shape shrinks it to a spot, the trailing puddle's tail has a rest length
// whatever the puddle's boost scale, and the level label follows the worker.
#include <gtest/gtest.h>

#include "content/templates/WorkerEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "interface/WorkerCanvas.h"
#include "workers/PuddleDeformTrail.h"
#include "workers/WorkerTapAdjustmentVisualizer.h"

namespace Game::test {
namespace {

using Scripts::Runtime::CharacterSystem::WorkerTapAdjustmentVisualizer;

TEST(WorkerEffectsContent, ThePuddlesShapesAndTheTailFitWhatTheVisualsAskOfThem) {
    engine::LogCapture log;
    engine::Runtime rt;
    engine::GameObject* root = engine::GameObject::Create("Worker", nullptr, false);
    engine::GameObject* label = engine::GameObject::Create("Level", root->transform());
    content::AddWorkerEffects(*root, *label);
    auto* visuals = root->GetComponent<WorkerTapAdjustmentVisualizer>();
    ASSERT_NE(visuals, nullptr);
    ASSERT_NE(visuals->_dripParticle, nullptr);
    EXPECT_EQ(label->GetComponent<WorkerCanvas>()->FollowPos.get(), root->transform());

    const engine::Mesh* puddle = visuals->_puddle->sharedMesh();
    ASSERT_FALSE(visuals->_puddleTypesBlendShape.empty());
    for (int shape : visuals->_puddleTypesBlendShape) EXPECT_LT(shape, puddle->blendShapeCount());
    EXPECT_LT(visuals->_puddleScaleBlendShape, puddle->blendShapeCount());
    // At rest the scale shape leaves a spot a sixth of the full puddle across.
    visuals->_puddle->SetBlendShapeWeight(visuals->_puddleScaleBlendShape, 100.0f);
    const engine::Bounds spot = visuals->_puddle->DrawnMesh()->bounds();
    EXPECT_LT(spot.extents.x, puddle->bounds().extents.x / 4);

    // The tail keeps its rest length when the visuals shrink the puddle to nothing before it starts.
    Scripts::Runtime::PuddleDeformTrail* trail = visuals->_puddleWithTrail;
    trail->transform()->SetLocalScale({0.0f, 1.0f, 0.0f});
    root->SetActive(true);
    rt.Step();
    EXPECT_GT(trail->StartDistance(), 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game::test
