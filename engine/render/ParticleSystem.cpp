// Emission bookkeeping, the flight of each particle and the stop action.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        // A system still emitting is left alone, so repeated calls do not restart its cycle. One
        // that has stopped emitting but still has particles in flight starts a new cycle and keeps
        // them.
        if (!system->isActiveAndEnabled() || system->emitting_) continue;
        system->playing_ = true;
        system->emitting_ = true;
        system->time_ = 0.0f;
        system->emissionDebt_ = 0.0f;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior stopBehavior) {
    for (ParticleSystem* system : Systems(withChildren)) {
        if (!system->playing_) continue;
        system->emitting_ = false;
        if (stopBehavior == StopBehavior::StopEmittingAndClear) system->ClearParticles();
        // After a clear this ends the system at once and runs its stop action; otherwise particles
        // in flight live out their time and Simulate settles it later.
        system->SettleIfEmpty();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) system->ClearParticles();
}

void ParticleSystem::ClearParticles() {
    flights_.clear();
    head_ = 0;
    shownStale_ = true;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
    if (!shownStale_) return shown_;
    shown_.clear();
    for (std::size_t i = head_; i < flights_.size(); ++i) {
        const Flight& f = flights_[i];
        const auto age = static_cast<float>(clock_ - f.born);
        const Vector3 velocity = f.Velocity();
        shown_.push_back({f.origin + velocity * age, velocity, age});
    }
    shownStale_ = false;
    return shown_;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Ends without SettleIfEmpty, so disabling does not run the stop action.
void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    ClearParticles();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaTime) {
    if (!playing_) return;
    clock_ += deltaTime;
    // A looping emitter turned down to nothing with none alive (a worker's drips while nobody taps) only
    // keeps its cycle's time: exactly what the full step below would do.
    if (head_ == flights_.size() && emitting_ && main.loop &&
        (!emission.enabled || !(emission.rateOverTime > 0.0f)) && emissionDebt_ < 1.0f) {
        time_ += deltaTime;
        if (main.duration > 0.0f && time_ >= main.duration) time_ = std::fmod(time_, main.duration);
        return;
    }
    if (head_ < flights_.size()) {
        // Set even when nothing dies, since every living particle has moved with the clock.
        shownStale_ = true;
        // Flights are appended in birth order and share one lifetime, so the oldest is at head_
        // and the scan can end at the first one living.
        while (head_ < flights_.size() &&
               static_cast<float>(clock_ - flights_[head_].born) >= main.startLifetime)
            ++head_;
        // The dead are dropped in bulk once they outnumber the living.
        if (head_ == flights_.size()) {
            flights_.clear();
            head_ = 0;
        } else if (head_ > 32 && head_ * 2 > flights_.size()) {
            // With 40 dead of 70 the front is erased; with 40 of 90 it waits, which keeps the cost
            // of shifting the rest low.
            flights_.erase(flights_.begin(), flights_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

    if (emitting_) {
        // A one-shot system emits only for what is left of its duration.
        const float emitting = main.loop ? deltaTime : std::clamp(main.duration - time_, 0.0f, deltaTime);
        time_ += deltaTime;
        // Wrapping keeps the overshoot: with duration 2, a time of 2.3 becomes 0.3, and a step
        // longer than several cycles still lands inside one.
        if (main.loop && main.duration > 0.0f && time_ >= main.duration)
            time_ = std::fmod(time_, main.duration);
        const float rate = emission.rateOverTime;
        // The debt carries fractions between steps: rate 10 over 0.25 seconds adds 2.5, so two are
        // emitted and 0.5 waits. If there is room for exactly two, the 0.5 is dropped as well.
        if (emission.enabled && rate > 0.0f) emissionDebt_ += rate * emitting;
        const int room = std::max(0, main.maxParticles - particleCount());
        const float due = std::isnan(emissionDebt_) ? 0.0f : std::floor(emissionDebt_);
        // Bounded by room before converting, so the count always fits an int.
        const int emitted = static_cast<int>(std::min(due, static_cast<float>(room)));
        Emit(emitted);
        // What the cap turned away is lost, as is a debt that stopped being a number.
        emissionDebt_ = emitted < room && std::isfinite(emissionDebt_)
                            ? emissionDebt_ - static_cast<float>(emitted)
                            : 0.0f;
        // Ends emission only; the system stays playing until its last particle is gone.
        if (!main.loop && time_ >= main.duration) emitting_ = false;
    }
    SettleIfEmpty();
}

void ParticleSystem::SettleIfEmpty() {
    if (!playing_ || emitting_ || particleCount() != 0) return;
    // Cleared before the action, so the action runs once per play and a listener that calls Play
    // again is not overruled afterwards.
    playing_ = false;
    RunStopAction();
}

// The state must never be zero, as the shifts would then give zero forever.
float ParticleSystem::NextUnit() {
    // xorshift32: plenty for scattering confetti.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(randomState_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    flights_.reserve(flights_.size() + static_cast<std::size_t>(count));
    shownStale_ = true;
    for (int i = 0; i < count; ++i) {
        const float tiltDraw = NextUnit();
        const float turnDraw = NextUnit();
        flights_.push_back({origin, rotation, tiltDraw, turnDraw, main.startSpeed, clock_});
    }
}

Vector3 ParticleSystem::Flight::Velocity() const {
    constexpr float kTwoPi = 6.2831853f;
    const Vector3 up = emitter * Vector3::up;
    const Vector3 side = emitter * Vector3::right;
    const Vector3 depth = emitter * Vector3::forward;
    // Spread evenly over the cone's opening rather than bunched at its axis.
    const float tilt = kConeAngle * (kTwoPi / 360.0f) * std::sqrt(tiltDraw);
    const float turn = kTwoPi * turnDraw;
    const Vector3 direction =
        up * std::cos(tilt) + (side * std::cos(turn) + depth * std::sin(turn)) * std::sin(tilt);
    return direction * speed;
}

void ParticleSystem::RunStopAction() {
    switch (main.stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case StopAction::Callback:
            for (IStopListener* listener : gameObject()->GetComponents<IStopListener>()) {
                const auto* object = dynamic_cast<const Object*>(listener);
                Runtime::Guard(object, "OnParticleSystemStopped",
                               [&] { listener->OnParticleSystemStopped(); });
            }
            break;
    }
}

}  // namespace engine
