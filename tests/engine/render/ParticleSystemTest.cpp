// Particle systems: emission by rate in scaled time, how one-shot and stopped systems wind down, and the
// stop action that tells, disables or destroys their object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Sits on the same object as the particle system and counts how often it is told of a stop, so
// tests can check both that the call came and that it came once.
struct StopCounter : Behaviour, ParticleSystem::IStopListener {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

// Each MakeSystem call overwrites object and counter, so they refer to the latest system. A test
// that needs an earlier object must keep its own pointer before building the next.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Built asleep so the settings are in before the first OnEnable.
    ParticleSystem* MakeSystem(bool playOnAwake, bool loop, float duration, float lifetime, float rate,
                               ParticleSystem::StopAction action = ParticleSystem::StopAction::Callback) {
        object = GameObject::Create("fx", nullptr, false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = playOnAwake;
        system->main.loop = loop;
        system->main.duration = duration;
        system->main.startLifetime = lifetime;
        system->main.stopAction = action;
        system->emission.rateOverTime = rate;
        counter = object->AddComponent<StopCounter>();
        object->SetActive(true);
        return system;
    }
    void Seconds(float seconds) {
        // Steps of 0.1 s. The small margin absorbs rounding in the running sum, so that half a
        // second is five steps (t = 0 to 0.4) and not sometimes six.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) rt.Step(0.1f);
    }

    Runtime rt;
    GameObject* object = nullptr;
    StopCounter* counter = nullptr;
};

// The ten-second lifetime outlasts the whole test, so the count only grows: 20 in the first second
// at rate 20, then 10 more at half speed. The tolerance of one allows for a particle falling on
// either side of a step.
TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
    ParticleSystem* system = MakeSystem(false, true, 5.0f, 10.0f, 20.0f);
    Seconds(0.5f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();
    Seconds(1.0f);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_NEAR(system->particleCount(), 20, 1);

    // Scaled time: at half speed a second of play emits half as much.
    Time::SetTimeScale(0.5f);
    Seconds(1.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(system->particleCount(), 30, 1);

    // The rate is read live: zero stops new particles, while those already flying stay, being at
    // most 2.5 scaled seconds old.
    system->emission.rateOverTime = 0.0f;
    const int before = system->particleCount();
    Seconds(1.0f);
    EXPECT_EQ(system->particleCount(), before);
}

TEST_F(ParticleSystemTest, RatesThatAreNotPositiveNumbersEmitNothingAndTheCapHolds) {
    // NaN compares false with everything, so a test for rates at or below zero would not catch it
    // by itself.
    const float rates[] = {-5.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f};
    for (float rate : rates) {
        ParticleSystem* system = MakeSystem(true, true, 5.0f, 10.0f, rate);
        Seconds(1.0f);
        EXPECT_EQ(system->particleCount(), 0) << rate;
        Object::Destroy(object);
        rt.Step();
    }
    ParticleSystem* flood = MakeSystem(true, true, 5.0f, 10.0f, std::numeric_limits<float>::infinity());
    // An infinite rate asks for more particles than any integer can hold, so the cap has to bound
    // the emission. It is set after the system has started playing but before the first step, and
    // must still apply.
    flood->main.maxParticles = 50;
    Seconds(1.0f);
    EXPECT_EQ(flood->particleCount(), 50);
}

// Emission ends at 1.0 s and the last particle dies by about 1.5 s. At 1.2 s the system no longer
// emits but still counts as playing; at 1.7 s it has ended and the listener has been told. The
// further second proves that the call is not repeated.
TEST_F(ParticleSystemTest, OneShotStopsOnceItsLastParticleHasDiedAndTellsItsObjectOnce) {
    ParticleSystem* system = MakeSystem(true, false, 1.0f, 0.5f, 10.0f);
    EXPECT_TRUE(system->isPlaying());
    Seconds(1.2f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_EQ(counter->stops, 0);

    Seconds(0.5f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(counter->stops, 1);
    Seconds(1.0f);
    EXPECT_EQ(counter->stops, 1);

    // Played again, it runs its cycle anew.
    system->Play();
    EXPECT_TRUE(system->isEmitting());
    // Two seconds cover the whole second cycle, 1.0 s of emission plus 0.5 s of lifetime, so a
    // second call is due.
    Seconds(2.0f);
    EXPECT_EQ(counter->stops, 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutOrClearsThem) {
    ParticleSystem* system = MakeSystem(true, true, 5.0f, 1.0f, 10.0f);
    Seconds(0.5f);
    // A plain stop ends emission only. The youngest particle was born by 0.5 s and lives one
    // second, so the listener hears nothing until the particles are gone, about a second later.
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(counter->stops, 0);
    Seconds(1.0f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(counter->stops, 1);

    system->Play();
    Seconds(0.5f);
    // Clearing leaves nothing to wait for, so the listener is told within this call, with no step
    // in between.
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(counter->stops, 2);

    // Stopping a stopped system changes nothing.
    system->Stop();
    EXPECT_EQ(counter->stops, 2);
}

// Switching the object off drops the particles at once, but it is not a stop in the sense of the
// stop action, so the listener stays silent.
TEST_F(ParticleSystemTest, DisablingClearsWithoutTheStopAction) {
    ParticleSystem* system = MakeSystem(true, true, 5.0f, 1.0f, 10.0f);
    Seconds(0.5f);
    object->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(counter->stops, 0);

    // Play on awake again when the object comes back; a system that is not active does not play.
    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    object->SetActive(false);
    system->Play();
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem* disabling =
        MakeSystem(true, false, 0.2f, 0.2f, 10.0f, ParticleSystem::StopAction::Disable);
    // Kept because the next MakeSystem call replaces the fixture's pointer.
    GameObject* disabled = object;
    Seconds(1.0f);
    EXPECT_FALSE(disabled->activeSelf());
    EXPECT_FALSE(disabling->isPlaying());

    MakeSystem(true, false, 0.2f, 0.2f, 10.0f, ParticleSystem::StopAction::Destroy);
    // A Ref turns false once its object is destroyed, whereas a raw pointer could not be asked.
    // The cycle needs about 0.4 s, so one second is ample.
    const Ref<GameObject> destroyed = object;
    Seconds(1.0f);
    EXPECT_FALSE(destroyed);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessTold) {
    ParticleSystem* parent = MakeSystem(false, true, 5.0f, 1.0f, 10.0f);
    auto* child = GameObject::Create("sparks", object->transform())->AddComponent<ParticleSystem>();
    // Stopped alone and cleared, so the test starts from a silent child whatever its creation set
    // going.
    child->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ASSERT_FALSE(child->isPlaying());

    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    // The parent was already started by the call above, yet Play must still reach the child;
    // likewise the last Stop must pass through a parent that is already stopped.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
}

// Each particle leaves the emitter's world position inside the cone around the emitter's up, at the start
// speed, and flies straight on: a turned, moved emitter must carry its cone with it.
TEST_F(ParticleSystemTest, ParticlesFlyOutOfTheEmittersConeAtTheStartSpeed) {
    ParticleSystem* system = MakeSystem(true, true, 5.0f, 10.0f, 50.0f);
    object->transform()->SetPosition({3.0f, 1.0f, -2.0f});
    object->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));  // up turned to forward
    system->main.startSpeed = 2.0f;
    Seconds(1.0f);
    ASSERT_GT(system->particleCount(), 40);
    const Vector3 up = object->transform()->up();
    const float widest = std::cos(ParticleSystem::kConeAngle * 3.14159265f / 180.0f) - 1e-4f;
    for (const ParticleSystem::Particle& p : system->particles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4f);
        EXPECT_GE(Vector3::Dot(p.velocity.Normalized(), up), widest);
        const Vector3 start = p.position - p.velocity * p.age;
        EXPECT_NEAR(Vector3::Distance(start, {3.0f, 1.0f, -2.0f}), 0.0f, 1e-3f);
    }

    // Those in flight keep the way and speed they left with, whatever the emitter does after.
    std::vector<Vector3> before;
    for (const ParticleSystem::Particle& p : system->particles()) before.push_back(p.velocity);
    object->transform()->SetRotation(Quaternion::identity);
    system->main.startSpeed = 7.0f;
    rt.Step(0.1f);
    const std::vector<ParticleSystem::Particle>& after = system->particles();
    ASSERT_GT(after.size(), before.size());  // none has lived out its 10 s yet
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].velocity, before[i]) << i;
    EXPECT_NEAR(after.back().velocity.Magnitude(), 7.0f, 1e-4f);
    EXPECT_GE(Vector3::Dot(after.back().velocity.Normalized(), Vector3::up), widest);
}

}  // namespace
}  // namespace engine
