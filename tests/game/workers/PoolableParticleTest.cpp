// An effect that goes back to the pool the moment its particles have stopped, and not before.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "workers/PoolableParticle.h"

namespace {

// Builds a one-shot effect that emits for 0.25 s with particles living 0.5 s, so the last ones die
// at about 0.75 s, or 45 frames. Both tests spawn it from the pool and step the runtime; they
// differ only in the stop action, which decides whether PoolableParticle hears of the stop and
// despawns the object.
engine::Template* Puff(const char* name, engine::ParticleSystem::StopAction action) {
    return engine::Resources::Create<engine::Template>(name, name, [action](engine::GameObject& root) {
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.loop = false;
        particles->main.duration = 0.25f;
        particles->main.startLifetime = 0.5f;
        particles->main.stopAction = action;
        particles->emission.rateOverTime = 100.0f;
        root.AddComponent<PoolableParticle>();
    });
}

TEST(PoolableParticle, ReturnsToThePoolWhenItsParticlesStop) {
    engine::Runtime rt;
    const auto* puff = Puff("Puff", engine::ParticleSystem::StopAction::Callback);
    engine::GameObject* object =
        engine::Pool::Spawn(puff, engine::Vector3::zero, engine::Quaternion::identity);
    auto* particles = object->GetComponent<engine::ParticleSystem>();
    int frames = 0;
    // The frame cap ends the loop if the effect never returns; the check after it then fails.
    while (object->activeSelf() && frames < 120) {
        rt.Step();
        ++frames;
        // The step may just have despawned the object, so the particles are checked only while it
        // is still active.
        if (object->activeSelf()) {
            EXPECT_FALSE(particles->isStopped()) << frames;
        }
    }
    EXPECT_FALSE(object->activeSelf());
    EXPECT_GE(frames, 40);  // not before the last particle has lived out its half second
    EXPECT_EQ(engine::Pool::CountDespawned(puff), 1);
}

TEST(PoolableParticle, WithoutTheStopCallbackItNeverReturns) {
    engine::Runtime rt;
    const auto* puff = Puff("SilentPuff", engine::ParticleSystem::StopAction::None);
    engine::GameObject* object =
        engine::Pool::Spawn(puff, engine::Vector3::zero, engine::Quaternion::identity);
    // 120 frames are 2 s, well past the last particle, so the object is still active for want of a
    // callback and not for want of time.
    for (int frame = 0; frame < 120; ++frame) rt.Step();
    EXPECT_TRUE(object->GetComponent<engine::ParticleSystem>()->isStopped());
    EXPECT_TRUE(object->activeSelf());
}

}  // namespace
