// The tap-boost visuals of a working worker: the drip rate follows the smoothed boost in whole particles
// (halves to even), the static puddle swells through its blend shapes, the trailing one through its scale
// and follow modifier, both hide when work stops, and a merge swaps them only when the resource kind changes.
#include <gtest/gtest.h>

#include <string>

#include "core/StaticParameters.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/workers/WorkingCrew.h"
#include "workers/PuddleDeformTrail.h"
#include "workers/WorkerTapAdjustmentVisualizer.h"

namespace Game::test {
namespace {

using Scripts::Runtime::PuddleDeformTrail;
using Scripts::Runtime::CharacterSystem::WorkerTapAdjustmentVisualizer;

// Checks how the visuals react to two inputs: the global NormalizedTapAjustment, which the tests
// write directly, and whether the worker is working. The fixture registers a small mesh and a
// worker template that uses it; a test then hires a worker, puts it to work, runs frames and reads
// the puddle, trail and emitter. The level decides which puddle shows, the trailing one from level
// 3 and the static one below. Frames matter because the visuals follow the boost gradually.
constexpr int kScaleShape = 0;
// Together with the scale shape these are indices 0 to 2, exactly the three shapes the constructor
// gives the mesh; a further form needs another shape there.
constexpr int kFormShapes[] = {1, 2};

class WorkerTapAdjustmentVisualizerTest : public WorkingCrew {
protected:
    WorkerTapAdjustmentVisualizerTest() {
        // The boost is a global, so a value left by an earlier test would otherwise drive the
        // visuals from the first frame.
        StaticParameters::NormalizedTapAjustment = 0.0f;
        // Levels 1 and 2 stand at their place, level 3 fetches a resource.
        stats->LevelStats[2].IsUseResource = true;
        auto shaped = std::make_unique<engine::Mesh>("Puddle");
        shaped->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        // The three shapes are identical, with offsets equal to the vertices themselves. The drawn
        // outline therefore cannot tell them apart, and the tests read weights instead.
        for (int i = 0; i < 3; ++i) shaped->AddBlendShape("shape", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        mesh = engine::Resources::Add("TestPuddleMesh", std::move(shaped));
        // The recipe reads mesh and stats through the fixture, so it comes after both are set up.
        workerTemplate = DrippingWorker("TestDrippingWorker", true);
    }

    // A worker with the visuals; a formless one has neither drips, trail nor form shapes.
    engine::Template* DrippingWorker(const std::string& name, bool full) {
        return engine::Resources::Create<engine::Template>(
            name, "Worker", [this, full](engine::GameObject& root) {
                root.AddComponent<Character>()->_rigidbody = root.AddComponent<engine::Rigidbody>();
                root.AddComponent<Worker>()->_stats = stats;
                root.AddComponent<InteractableCharacter>();
                root.AddComponent<FlyToPoint>();
                auto* visuals = root.AddComponent<WorkerTapAdjustmentVisualizer>();
                visuals->_puddle = engine::GameObject::Create("Puddle", root.transform())
                                       ->AddComponent<engine::SkinnedMeshRenderer>();
                visuals->_puddle->SetSharedMesh(mesh);
                visuals->_puddleScaleBlendShape = kScaleShape;
                // Leaves the drip particle, form list and trail at their defaults. The puddle and
                // its scale shape are set above, so a formless worker still has those.
                if (!full) return;
                visuals->_dripParticle = engine::GameObject::Create("Drips", root.transform())
                                             ->AddComponent<engine::ParticleSystem>();
                visuals->_puddleTypesBlendShape = {kFormShapes[0], kFormShapes[1]};
                engine::GameObject* trail = engine::GameObject::Create("Trail", root.transform());
                visuals->_puddleWithTrail = trail->AddComponent<PuddleDeformTrail>();
            });
    }

    static WorkerTapAdjustmentVisualizer* Visuals(Worker* worker) {
        return worker->Owner()->GetModule<WorkerTapAdjustmentVisualizer>();
    }
    // Two lookups: the current shape is an index into the list of forms, whose entry is the shape
    // number in the mesh, so pick 1 reads mesh shape 2. It needs the full template, since a
    // formless worker has an empty list.
    static float Form(WorkerTapAdjustmentVisualizer* v) {
        return v->_puddle->GetBlendShapeWeight(
            v->_puddleTypesBlendShape[std::size_t(v->CurrentPoodleShape())]);
    }

    engine::Mesh* mesh = nullptr;
};

TEST_F(WorkerTapAdjustmentVisualizerTest, AnIdleWorkerShowsNothingAndAWorkingOneItsRestingPuddle) {
    Worker* worker = Hire();
    WorkerTapAdjustmentVisualizer* v = Visuals(worker);
    EXPECT_FALSE(v->_puddle->gameObject()->activeSelf());
    EXPECT_FALSE(v->_puddleWithTrail->gameObject()->activeSelf());
    EXPECT_EQ(v->_dripParticle->emission.rateOverTime, 0.0f);
    // Only the range is checked, because either of the two forms is a valid pick.
    EXPECT_GE(v->CurrentPoodleShape(), 0);
    EXPECT_LT(v->CurrentPoodleShape(), 2);

    PutToWork(worker, Zone({3, 0, 0}));
    rt.Step();
    EXPECT_TRUE(v->_puddle->gameObject()->activeSelf());
    EXPECT_FALSE(v->_puddleWithTrail->gameObject()->activeSelf());
    // At zero boost the scale shape has its full weight and the form none; the two trade places as
    // the boost rises to 1.
    EXPECT_EQ(v->_puddle->GetBlendShapeWeight(kScaleShape), 100.0f);
    EXPECT_EQ(Form(v), 0.0f);
    EXPECT_FALSE(v->_dripParticle->isStopped());  // the emitter plays throughout; only its rate moves
}

// One worker goes through all rows, so each starts from the boost of the row before. The second
// row settles the rounding: 2.5 gives 2 to even but would give 3 if halves went up. The fourth
// would be 36 without the cap, and the last shows the rate falling back to nothing.
TEST_F(WorkerTapAdjustmentVisualizerTest, TheDripRateIsTheSmoothedBoostInWholeParticlesHalvesToEven) {
    Worker* worker = Hire();
    WorkerTapAdjustmentVisualizer* v = Visuals(worker);
    PutToWork(worker, Zone({3, 0, 0}));
    struct Row {
        float boost;
        int rate;
    };
    // 30 × 0.05 = 1.5 → 2; 30 × 0.0833… = 2.5 → 2; 30 × 0.5 = 15; beyond 1 the rate holds at 30.
    for (const Row& row : {Row{0.05f, 2}, Row{2.5f / 30.0f, 2}, Row{0.5f, 15}, Row{1.2f, 30}, Row{0.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << "boost " << row.boost);
        StaticParameters::NormalizedTapAjustment = row.boost;
        // The rows on a half need the value to settle fully: a trace below 1.5 would round to 1
        // instead of 2.
        for (int i = 0; i < 60; ++i) rt.Step();  // settles in a few frames
        EXPECT_EQ(v->CurrentDripValue(), row.rate);
        EXPECT_EQ(v->_dripParticle->emission.rateOverTime, float(row.rate));
    }
}

TEST_F(WorkerTapAdjustmentVisualizerTest, TheStaticPuddleTradesItsScaleShapeForItsFormAsTheBoostGrows) {
    Worker* worker = Hire();
    WorkerTapAdjustmentVisualizer* v = Visuals(worker);
    PutToWork(worker, Zone({3, 0, 0}));
    StaticParameters::NormalizedTapAjustment = 1.0f;
    rt.Step();
    // One frame of the default smoothing follows a step by about 56 %.
    EXPECT_NEAR(v->SmoothDrippingValue(), 0.56f, 0.02f);
    // With about 0.44 of the gap left after each frame, ten frames leave less than a thousandth of
    // it, so sixty are ample for the tolerances below.
    for (int i = 0; i < 60; ++i) rt.Step();
    EXPECT_NEAR(v->_puddle->GetBlendShapeWeight(kScaleShape), 0.0f, 0.01f);
    EXPECT_NEAR(Form(v), 100.0f, 0.01f);
}

// Level 3 fetches its resource, so the trailing puddle is the one on show, and the static one must
// stay hidden throughout.
TEST_F(WorkerTapAdjustmentVisualizerTest, StoppingWorkHidesBothPuddlesAndTheNextStartBeginsFromNothing) {
    Worker* worker = Hire(3);
    WorkerTapAdjustmentVisualizer* v = Visuals(worker);
    PutToWork(worker, Zone({3, 0, 0}));
    StaticParameters::NormalizedTapAjustment = 0.8f;
    for (int i = 0; i < 30; ++i) rt.Step();
    EXPECT_TRUE(v->_puddleWithTrail->gameObject()->activeSelf());
    EXPECT_FALSE(v->_puddle->gameObject()->activeSelf());
    // The follow modifier and the x and z scale all equal the smoothed boost, while y stays 1, so
    // the puddle spreads without getting thicker.
    EXPECT_NEAR(v->_puddleWithTrail->_currentFollowingModifier, 0.8f, 1e-3f);
    const engine::Vector3 scale = v->_puddleWithTrail->transform()->localScale();
    EXPECT_NEAR(scale.x, 0.8f, 1e-3f);
    EXPECT_EQ(scale.y, 1.0f);
    EXPECT_NEAR(scale.z, 0.8f, 1e-3f);

    // No frame runs between the grab and the checks, so the hiding and the reset have to happen
    // within the working-state change itself, not in a later update.
    Drag(worker)->onGrabbed(true);  // picked up: its work pauses
    ASSERT_FALSE(worker->IsWorking());
    EXPECT_FALSE(v->_puddleWithTrail->gameObject()->activeSelf());
    EXPECT_FALSE(v->DrippingState());
    EXPECT_EQ(v->SmoothDrippingValue(), 0.0f);
    EXPECT_EQ(v->_puddleWithTrail->_currentFollowingModifier, 0.0f);

    // The boost is still 0.8 here, so a worker that kept following it would be at about 0.45 after
    // a single frame.
    for (int i = 0; i < 10; ++i) rt.Step();
    EXPECT_EQ(v->SmoothDrippingValue(), 0.0f);  // the boost goes on, but an idle worker does not follow it

    // Starts at -1 so that a handler that never ran is not mistaken for a true 0. The value is
    // taken inside the state change, before another frame can raise it.
    float atStart = -1.0f;
    worker->onChangedWorkingState.Add([&](Worker*, bool state) {
        if (state) atStart = v->SmoothDrippingValue();
    });
    Drag(worker)->onGrabbed(false);
    PutToWork(worker, Zone({-3, 0, 0}));
    EXPECT_EQ(atStart, 0.0f);
    EXPECT_TRUE(v->_puddleWithTrail->gameObject()->activeSelf());
}

// Each row hires its own pair and works at its own place, x = 3 for level 1 and x = 6 for level 2,
// since the worker of the first row is still standing when the second begins.
TEST_F(WorkerTapAdjustmentVisualizerTest, AMergeSwapsThePuddleOnlyWhenTheResourceKindChanges) {
    struct Row {
        int level;
        bool trailAfter;
    };
    // 1 + 1 → 2 stands as before; 2 + 2 → 3 starts fetching.
    for (const Row& row : {Row{1, false}, Row{2, true}}) {
        SCOPED_TRACE(testing::Message() << "merging two of level " << row.level);
        Worker* target = Hire(row.level);
        Worker* other = Hire(row.level, {0, 0, 5});
        WorkerTapAdjustmentVisualizer* v = Visuals(target);
        PutToWork(target, Zone({3.0f * float(row.level), 0, 0}));
        StaticParameters::NormalizedTapAjustment = 0.5f;
        for (int i = 0; i < 10; ++i) rt.Step();
        // Taken directly before the merge and compared exactly, with no frame between. Even when
        // the puddles swap, the merge must carry the smoothed value over, unlike a stop of work,
        // which resets it to 0.
        const float smoothed = v->SmoothDrippingValue();
        target->Merge(other);
        EXPECT_TRUE(v->DrippingState());
        EXPECT_EQ(v->_puddleWithTrail->gameObject()->activeSelf(), row.trailAfter);
        EXPECT_EQ(v->_puddle->gameObject()->activeSelf(), !row.trailAfter);
        EXPECT_EQ(v->SmoothDrippingValue(), smoothed);
    }
}

TEST_F(WorkerTapAdjustmentVisualizerTest, APuddleWithoutFormsStillScales) {
    // Replaced before Hire, so the new worker comes from the formless template.
    workerTemplate = DrippingWorker("TestFormlessWorker", false);
    Worker* worker = Hire();
    WorkerTapAdjustmentVisualizer* v = Visuals(worker);
    PutToWork(worker, Zone({3, 0, 0}));
    StaticParameters::NormalizedTapAjustment = 1.0f;
    for (int i = 0; i < 30; ++i) rt.Step();
    // The level 1 worker uses the static puddle, so this shows that the scale shape still runs
    // from 100 to 0 with an empty form list and neither emitter nor trail. Form is not called
    // here, as it would index that empty list.
    EXPECT_NEAR(v->_puddle->GetBlendShapeWeight(kScaleShape), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Game::test
