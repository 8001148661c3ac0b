// The placing stage's finger: invisible until there is both a free worker and a free zone, then it glides
// from the worker to the zone in 2 s and starts again from wherever the worker is; when its worker or zone
// is gone it hides and waits for new ones.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/WorkZonesController.h"
#include "engine/ui/CanvasGroup.h"
#include "interface/WorkingSpotTutorFinger.h"
#include "tests/game/interface/TutorialWorld.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::Tutorial::WorkingSpotTutorFinger;
using Game::Scripts::Runtime::WorkZones::WorkZonesController;

// Adds a zones controller and the finger to the tutorial world. Tests call Build before
// MakeFinger, and hire workers before or after the finger exists to cover both orders.
class WorkingSpotTutorFingerTest : public TutorialWorld {
protected:
    void Build() {
        BootTutorial();
        // Inactive until the zones are assigned, so the controller does not come up with an empty
        // list.
        engine::GameObject* controllerObject = engine::GameObject::Create("WorkZones", nullptr, false);
        controller = controllerObject->AddComponent<WorkZonesController>();
        controller->_workZones = zones;
        controllerObject->SetActive(true);  // no spot bought: zone 0 alone opens
        rt.RunFrames(1);
    }
    void MakeFinger() {
        engine::ui::RectTransform* rect = Element("Finger", {0, 0});
        engine::GameObject* object = rect->gameObject();
        // The element is switched off before the finger is added, so that its canvas, group and
        // roster are set by the time it is enabled.
        object->SetActive(false);
        finger = object->AddComponent<WorkingSpotTutorFinger>();
        finger->_canvas = canvas;
        finger->_canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        finger->_workersContainer = roster;
        object->SetActive(true);
        rt.RunFrames(2);
    }
    float Alpha() const { return finger->_canvasGroup->alpha; }
    // Screen position, so that it can be compared with world points sent through ScreenOf.
    engine::Vector2 At() const {
        return finger->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
    }
    // Projects through the main camera and drops the depth.
    static engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Compares each axis on its own, so the tolerance is a square and not a circle.
    static bool Near(engine::Vector2 a, engine::Vector2 b, float pixels = 0.5f) {
        return std::abs(a.x - b.x) <= pixels && std::abs(a.y - b.y) <= pixels;
    }

    WorkZonesController* controller = nullptr;
    WorkingSpotTutorFinger* finger = nullptr;
};

TEST_F(WorkingSpotTutorFingerTest, StaysInvisibleUntilAFreeWorkerAndAFreeZoneExist) {
    Build();
    // Takes zone 0, the one open zone, so at first both the free worker and the free zone are
    // missing; each is then supplied in turn.
    HireWorking("busy", 1, zones[0]);
    MakeFinger();
    rt.RunFrames(10);
    EXPECT_EQ(Alpha(), 0.0f) << "the only worker works";
    Worker* idle = Hire("idle", 2, spots[0]);
    LandAll();
    rt.RunFrames(10);
    EXPECT_EQ(Alpha(), 0.0f) << "the only open zone is taken";

    // The saved count takes effect when the controller shows its zones again, which opens zone 1.
    Saving::SetPurchasedSpots(1);
    controller->ShowZones();
    EXPECT_TRUE(rt.RunUntil([this] { return Alpha() == 1.0f; }, 2));
    EXPECT_EQ(finger->Target(), idle);
    EXPECT_EQ(finger->Zone(), zones[1]);
    // Looser than the default half pixel, since the glide may already have begun by the time the
    // alpha reads 1.
    EXPECT_TRUE(Near(At(), ScreenOf(idle->transform()->position()), 2.0f)) << "it starts on the worker";
}

TEST_F(WorkingSpotTutorFingerTest, GlidesToTheZoneAndStartsTheNextRoundFromTheWorkersNewPlace) {
    Build();
    MakeFinger();
    rt.RunFrames(10);
    EXPECT_EQ(Alpha(), 0.0f) << "nobody to point at";
    Worker* idle = Hire("idle", 1, spots[0]);
    LandAll();
    rt.RunFrames(2);
    ASSERT_EQ(Alpha(), 1.0f);
    const engine::Vector2 zone = ScreenOf(zones[0]->transform()->position());
    // Makes sure the finger starts well away from the zone, or the wait below would be met at
    // once.
    EXPECT_FALSE(Near(At(), zone, 20.0f));
    EXPECT_TRUE(rt.RunUntil([&] { return Near(At(), zone, 2.0f); }, 125)) << "at the zone within 2 s";

    // Moves the worker after the first glide has arrived. Its new screen place is taken after
    // landing, so it is the resting place that the next round must start from.
    DropOn(idle, spots[3]);
    Land(idle);
    const engine::Vector2 there = ScreenOf(idle->transform()->position());
    EXPECT_TRUE(rt.RunUntil([&] { return Near(At(), there); }, 150)) << "the next round starts at the worker";
}

// Hides and waits again when its worker or its zone is gone, then points at what is there.
class WorkingSpotTutorFingerGone : public WorkingSpotTutorFingerTest,
                                   public testing::WithParamInterface<bool> {};

TEST_P(WorkingSpotTutorFingerGone, HidesAndWaitsAgainWhenItsWorkerOrZoneIsGone) {
    // Both cases share one body: the same hiding, waiting and return are expected whichever end of
    // the glide is lost.
    const bool workerGoes = GetParam();  // else the zone is put away
    Build();
    MakeFinger();
    Worker* idle = Hire("idle", 1, spots[0]);
    LandAll();
    rt.RunFrames(30);
    // The loss has to come in the middle of a glide, so the test stops here if none is running.
    ASSERT_TRUE(finger->IsMoving());
    // The zone is merely deactivated and the worker goes back to its pool, so the finger has to
    // look at whether they are active and not wait for a null pointer.
    if (workerGoes)
        engine::Pool::Despawn(idle->Owner()->gameObject());
    else
        zones[0]->gameObject()->SetActive(false);
    rt.RunFrames(2);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(finger->IsMoving());
    // A longer wait shows that the finger does not resume towards what it has lost.
    rt.RunFrames(60);
    EXPECT_EQ(Alpha(), 0.0f) << "nothing to point at yet";

    if (workerGoes)
        Hire("next", 1, spots[1]);
    else
        zones[0]->gameObject()->SetActive(true);
    LandAll();
    rt.RunFrames(2);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(finger->IsMoving());
    ASSERT_NE(finger->Target(), nullptr);
    // The target is checked for being active in the scene and not for being a particular object,
    // which fits both cases: a newly hired worker or the same one as before.
    EXPECT_TRUE(finger->Target()->gameObject()->activeInHierarchy());
    // Losing and regaining the target must not log an error at any point of the run.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(WorkerOrZone, WorkingSpotTutorFingerGone, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& named) {
                             // Becomes part of the test's name, so it has to be unique and made of
                             // letters, digits or underscores.
                             return named.param ? "TheWorkerBackInThePool" : "TheZonePutAway";
                         });

}  // namespace
}  // namespace workers_test
