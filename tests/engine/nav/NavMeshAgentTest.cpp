// Walking on the mesh: around obstacles at the set speed, arrival at the destination, a destination no walk
// reaches, a walk that waits for the first mesh, and a rebuild in the middle of a walk.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

// Walks one agent across a baked mesh and checks where it goes, how fast, when its walk ends and
// what it logs. The fixture lays out a 24 by 24 yard around the origin, a wall at x = 0 and a
// walker at (-6, 0, 0), but bakes nothing, so each test decides when a mesh first exists. Tests
// then edit the wall, call BuildNavMesh, set a destination and step the shared runtime through
// WalkOut, which samples the position after every frame. The edit has to come before the build
// that should see it.
class Walk : public testing::Test {
protected:
    Walk() {
        surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        Box("Yard", NavMeshModifier::kWalkable, {0, 0, 0}, {24, 0, 24});
        // A wall across the middle with ways round both ends.
        wall = Box("Wall", NavMeshModifier::kNotWalkable, {0, 0, 0}, {1, 2, 12});
        agent = GameObject::Create("Walker")->AddComponent<NavMeshAgent>();
        agent->transform()->SetPosition({-6, 0, 0});
        agent->speed = 8.0f;
        // Speed 8 is reached in 8 / 200 = 0.04 s, under three frames at 60 per second, so nearly
        // the whole walk runs at full speed.
        agent->acceleration = 200.0f;
        agent->angularSpeed = 720.0f;
    }

    // Size is the full extent around the position: the wall's {1, 2, 12} spans x from -0.5 to 0.5
    // and z from -6 to 6, the bounds the tests check against. The modifier is returned so that a
    // test can resize it or switch off its object later.
    NavMeshModifier* Box(const char* name, int area, const Vector3& position, const Vector3& size) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<NavMeshModifier>();
        box->area = area;
        box->size = size;
        return box;
    }

    Vector3 Where() const { return agent->transform()->position(); }

    // Frames until the walk ends, checking every position on the way.
    int WalkOut(int maxFrames, const std::function<void(const Vector3&)>& check = {}) {
        // Counting from 1 keeps a finished walk positive and distinct from the -1 of a timeout, so
        // callers assert a result above 0.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            rt.Step();
            // Checked before the path test so that the final position is examined too.
            if (check) check(Where());
            if (!agent->hasPath()) return frame;
        }
        return -1;
    }

    // Declared before the runtime, so the capture is in place before the runtime starts and
    // outlives its destruction.
    LogCapture log;
    Runtime rt;
    NavMeshSurface* surface = nullptr;
    NavMeshModifier* wall = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(Walk, AroundAnObstacleAtItsSpeedToItsDestination) {
    surface->BuildNavMesh();
    for (float speed : {8.0f, 12.0f}) {
        SCOPED_TRACE(speed);
        agent->speed = speed;
        // The previous speed's walk ended on the far side, so the walker goes back to the start.
        agent->transform()->SetPosition({-6, 0, 0});
        ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
        EXPECT_EQ(agent->pathStatus(), NavMeshAgent::PathStatus::Complete);
        float widest = 0.0f;
        float fastest = 0.0f;
        const int frames = WalkOut(600, [&](const Vector3& at) {
            // The agent's centre has to stay its radius away from the wall's face at 0.5, less
            // 0.05 of tolerance, while it is alongside the wall.
            EXPECT_FALSE(std::abs(at.x) < 0.5f + surface->agentRadius - 0.05f && std::abs(at.z) < 6.0f)
                << "walked into the wall at " << at.x << ", " << at.z;
            widest = std::max(widest, std::abs(at.z));
            fastest = std::max(fastest, agent->velocity().Magnitude());
        });
        ASSERT_GT(frames, 0) << "never arrived";
        EXPECT_GE(widest, 6.0f) << "the path goes round the wall's end";
        EXPECT_NEAR(fastest, speed, 0.05f);
        EXPECT_LT(Vector3::Distance(Where(), agent->destination()), 0.01f);
        EXPECT_NEAR(agent->destination().x, 6.0f, 0.01f);
        // The round trip is at least twice the wall's half length plus the straight gap.
        EXPECT_GE(static_cast<float>(frames) / 60.0f, (2.0f * std::hypot(6.0f, 6.0f)) / speed);
    }
}

TEST_F(Walk, AStoppingDistanceEndsTheWalkShortOfTheDestination) {
    surface->BuildNavMesh();
    wall->gameObject()->SetActive(false);
    surface->BuildNavMesh();
    agent->stoppingDistance = 0.5f;
    agent->SetDestination({6, 0, 0});
    ASSERT_GT(WalkOut(300), 0);
    const float left = Vector3::Distance(Where(), agent->destination());
    EXPECT_LE(left, 0.5f + 0.01f);
    // The lower bound fails a walk that ignores the stopping distance. One frame at speed 8 covers
    // 0.13, so stopping on the first frame within 0.5 still leaves about 0.37.
    EXPECT_GT(left, 0.3f);
}

TEST_F(Walk, AnUnreachableDestinationEndsAtTheNearestReachablePointAndIsReportedOnce) {
    // The wall now reaches both edges of the yard: the far half is cut off.
    wall->size = {1, 2, 30};
    // A length of 30 reaches z = 15 on both sides, past the yard's edge at 12.
    surface->BuildNavMesh();
    agent->SetDestination({6, 0, 0});
    EXPECT_EQ(agent->pathStatus(), NavMeshAgent::PathStatus::Partial);
    ASSERT_GT(WalkOut(600, [&](const Vector3& at) { EXPECT_LT(at.x, -0.5f); }), 0);
    EXPECT_NEAR(Where().x, -0.5f - surface->agentRadius, 0.15f) << "ends at the wall, facing its goal";
    EXPECT_NEAR(Where().z, 0.0f, 0.15f);
    EXPECT_NEAR(agent->destination().x, 6.0f, 0.01f) << "the destination stays the one asked for";
    // A rebuild that changes the mesh makes it plan again, still without reaching: no second report.
    rt.RunFrames(30);
    // This patch starts at z = 39, far from the yard, so the mesh changes without opening a way to
    // the destination.
    Box("Far", NavMeshModifier::kWalkable, {0, 0, 40}, {2, 0, 2});
    const auto generation = NavMeshSurface::Generation();
    surface->BuildNavMesh();
    // Without a new generation the single-warning check below would prove nothing about planning
    // again.
    EXPECT_NE(NavMeshSurface::Generation(), generation);
    rt.RunFrames(30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no walk reaches"));
}

TEST_F(Walk, AWalkThatEndedShortOfAnUnreachableDestinationGoesOnWhenARebuildOpensTheWay) {
    wall->size = {1, 2, 30};
    surface->BuildNavMesh();
    agent->SetDestination({6, 0, 0});
    ASSERT_GT(WalkOut(600), 0);
    // The walk is already over and the agent idle; the rebuild alone has to revive it, since
    // SetDestination is not called again.
    rt.RunFrames(30);
    ASSERT_LT(Where().x, -0.5f) << "stands at the wall";
    wall->gameObject()->SetActive(false);
    surface->BuildNavMesh();
    rt.RunFrames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshAgent::PathStatus::Complete);
    ASSERT_GT(WalkOut(600), 0);
    EXPECT_NEAR(Where().x, 6.0f, 0.01f);
    EXPECT_NEAR(Where().z, 0.0f, 0.01f);
}

TEST_F(Walk, AWalkAskedForBeforeTheFirstMeshStartsWhenTheMeshIsBuilt) {
    agent->SetDestination({-6, 0, 5});
    rt.RunFrames(5);
    EXPECT_EQ(Where().x, -6.0f);
    // Waiting for a first mesh must not be reported as an unreachable destination.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    surface->BuildNavMesh();
    EXPECT_GT(WalkOut(300), 0);
    // WalkOut also returns a positive count when there is no path at all, so the position is what
    // proves the walk took place.
    EXPECT_NEAR(Where().z, 5.0f, 0.01f);
}

TEST_F(Walk, ARebuildInTheMiddleOfAWalkKeepsTheWalkerGoingAroundTheNewObstacle) {
    wall->gameObject()->SetActive(false);
    surface->BuildNavMesh();
    agent->SetDestination({6, 0, 0});
    // Ten frames at speed 8 cover at most 1.33 units, leaving the walker near x = -4.7 when the
    // wall returns.
    rt.RunFrames(10);
    ASSERT_TRUE(agent->hasPath());
    const float x = Where().x;
    ASSERT_LT(x, -2.0f) << "still short of where the wall comes back";
    wall->gameObject()->SetActive(true);
    surface->BuildNavMesh();
    float widest = 0.0f;
    ASSERT_GT(WalkOut(600, [&](const Vector3& at) {
        EXPECT_FALSE(std::abs(at.x) < 0.7f && std::abs(at.z) < 6.0f) << at.x << ", " << at.z;
        widest = std::max(widest, std::abs(at.z));
    }),
              0);
    EXPECT_GE(widest, 6.0f);
    EXPECT_NEAR(Where().x, 6.0f, 0.01f);
}

// A walker planning again from where its last walk left it starts exactly as a walker new to that spot would:
// where it stopped, near its last walk's end or well short of it, after being carried elsewhere, and after a
// rebuild.
TEST_F(Walk, AWalkPlannedAgainStartsAsAFreshWalkerOnTheSameSpotWould) {
    struct Case {
        const char* name;
        float stoppingDistance;
        std::function<void()> between;
    };
    // The lambdas capture by reference and run only when called, after the first walk has ended.
    const Case cases[] = {
        {"where it stopped", 0.3f, [] {}},
        {"stopped well short", 2.5f, [] {}},
        {"carried across the wall", 0.3f, [&] { agent->transform()->SetPosition({-5, 0, -3}); }},
        {"the mesh rebuilt", 0.3f,
         [&] {
             wall->size = {1, 2, 16};
             surface->BuildNavMesh();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rebuild case leaves the wall 16 long, so every case restores the size and bakes
        // again.
        wall->size = {1, 2, 12};
        surface->BuildNavMesh();
        agent->stoppingDistance = c.stoppingDistance;
        agent->transform()->SetPosition({-6, 0, 0});
        ASSERT_TRUE(agent->SetDestination({6, 0, 2}));
        ASSERT_GT(WalkOut(600), 0);
        c.between();

        // Created after the step in between, so it has no earlier walk; position, rotation and
        // settings are copied to leave that history as the only difference.
        auto* fresh = GameObject::Create("Fresh")->AddComponent<NavMeshAgent>();
        fresh->transform()->SetPosition(Where());
        fresh->transform()->SetRotation(agent->transform()->rotation());
        fresh->speed = agent->speed;
        fresh->acceleration = agent->acceleration;
        fresh->angularSpeed = agent->angularSpeed;
        fresh->stoppingDistance = agent->stoppingDistance;
        ASSERT_TRUE(agent->SetDestination({-6, 0, -1}));
        ASSERT_TRUE(fresh->SetDestination({-6, 0, -1}));
        EXPECT_EQ(agent->destination(), fresh->destination());
        // Runs while either agent still has a path, so one that finishes early is caught by the
        // comparison.
        for (int frame = 0; frame < 240 && (agent->hasPath() || fresh->hasPath()); ++frame) {
            rt.Step();
            const Vector3 at = Where();
            const Vector3 other = fresh->transform()->position();
            // Exact equality, not a tolerance: even a tiny influence of the old walk on the new
            // plan should fail.
            ASSERT_TRUE(at.x == other.x && at.y == other.y && at.z == other.z)
                << "frame " << frame << ": " << at.x << ", " << at.z << " against " << other.x << ", "
                << other.z;
        }
        // Catches a walk that was still going when the 240 frames ran out.
        EXPECT_FALSE(agent->hasPath());
        Object::Destroy(fresh->gameObject());
        rt.Step();
    }
}

TEST_F(Walk, DisablingTheAgentDropsItsWalk) {
    surface->BuildNavMesh();
    agent->SetDestination({6, 0, 0});
    rt.RunFrames(5);
    agent->SetEnabled(false);
    const Vector3 stopped = Where();
    rt.RunFrames(5);
    EXPECT_EQ(Where().x, stopped.x);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({0, 0, 8}));
    // The count covers the whole test, so the refused SetDestination logs one error and disabling
    // the agent logs none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
