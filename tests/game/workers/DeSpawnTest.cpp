// Effects that hand themselves back to the pool: each plays at its hand-out and returns 2 s after it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "workers/DeSpawn.h"

namespace {

// Follows two overlapping hand-outs of one effect and then a reuse. The second starts 1 s after
// the first, so a timer shared between copies, or one not restarted on reuse, would return an
// object at the wrong moment.
TEST(DeSpawn, EachHandOutPlaysAtOnceAndReturnsTwoSecondsAfterItself) {
    engine::Runtime rt;
    const auto* effect =
        engine::Resources::Create<engine::Template>("Sparkle", "Sparkle", [](engine::GameObject& root) {
            auto* particles = root.AddComponent<engine::ParticleSystem>();
            // With playOnAwake off, a playing system can only have been started by the DeSpawn
            // component.
            particles->main.playOnAwake = false;
            particles->main.loop = false;
            root.AddComponent<DeSpawn>()->_particleSystem = particles;
        });
    // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame: 0.95 s gives 57 frames and 0.1 s gives 6.
    auto step = [&rt](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) rt.Step();
    };
    engine::GameObject* first =
        engine::Pool::Spawn(effect, engine::Vector3::zero, engine::Quaternion::identity);
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->isPlaying());
    step(1.0f);
    engine::GameObject* second =
        engine::Pool::Spawn(effect, engine::Vector3::zero, engine::Quaternion::identity);
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->GetComponent<engine::ParticleSystem>()->isPlaying());
    // The first effect is now 1.95 s old and still out; the next 0.1 s takes it to 2.05 s and past
    // its return, while the second is only 1.05 s old.
    step(0.95f);
    EXPECT_TRUE(first->activeSelf());
    step(0.1f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(engine::Pool::CountDespawned(effect), 1);
    step(1.0f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(engine::Pool::CountDespawned(effect), 2);
    // Handed out again, it plays again and keeps its own 2 s.
    engine::GameObject* again =
        engine::Pool::Spawn(effect, engine::Vector3::zero, engine::Quaternion::identity);
    EXPECT_TRUE(again->GetComponent<engine::ParticleSystem>()->isPlaying());
    step(1.9f);
    EXPECT_TRUE(again->activeSelf());
    step(0.2f);
    EXPECT_FALSE(again->activeSelf());
}

}  // namespace
