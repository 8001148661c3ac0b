// A particle emitter as the game drives it: play and stop (with or without its child systems), an emission
// rate, and what happens when it has stopped - nothing, disable or destroy its object, or tell the object's
// stop listeners. Each particle leaves the emitter in a cone around its up at the start speed, flies on in
// the world and dies at its lifetime; the window draws them in the start colour and size. Time is scaled
// game time, stepped by the emitter's own Update.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleSystem final : public Behaviour {
public:
    enum class StopAction { None, Disable, Destroy, Callback };
    enum class StopBehavior { StopEmittingAndClear, StopEmitting };

    // Implemented by components that want to hear, with the Callback stop action, that a system on their
    // object has stopped.
    class IStopListener {
    public:
        virtual ~IStopListener() = default;
        virtual void OnParticleSystemStopped() = 0;
    };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        bool playOnAwake = true;
        int maxParticles = 1000;
        StopAction stopAction = StopAction::None;
        // World units per second, world units across, and the colour of every particle.
        float startSpeed = 4.0f;
        float startSize = 0.25f;
        Color startColor = Color::white;
        // Confetti: when given, each particle wears one of these instead, the same one for its whole flight.
        std::vector<Color> startColors;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second; 0, negative or not a number emits nothing, infinity fills up to the cap.
        float rateOverTime = 10.0f;
    };

    struct Particle {
        Vector3 position;  // world
        Vector3 velocity;  // world units per second
        float age = 0.0f;
    };
    // Half the opening of the cone particles leave in, degrees.
    static constexpr float kConeAngle = 25.0f;

    MainModule main;
    EmissionModule emission;

    // Starts emitting from time 0 (a playing system goes on as it is). Only systems that are active and
    // enabled play.
    void Play(bool withChildren = true);
    // Emission ends; with StopEmitting the particles alive live out their lifetime first. The system counts
    // as stopped, and its stop action runs, once no particle is left.
    void Stop(bool withChildren = true, StopBehavior stopBehavior = StopBehavior::StopEmitting);
    // Removes the particles alive without stopping emission.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(flights_.size() - head_); }
    // Where the particles alive are now; worked out on asking, so a run that draws nothing never does.
    const std::vector<Particle>& particles() const;
    // Seconds into the current cycle.
    float time() const { return time_; }

protected:
    void OnEnable() override;
    // Disabling stops and clears at once; the stop action does not run.
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Simulate(float deltaTime);
    void ClearParticles();
    void SettleIfEmpty();
    void RunStopAction();
    void Emit(int count);
    float NextUnit();

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;  // particles owed to the rate, carried between frames
    // A particle flies straight at its start velocity, so where it is follows from where and when it left.
    // All share one lifetime and leave in order, so the dead are always the oldest: those before head_.
    // Its velocity is worked out from its draws only when the particles are looked at (a window's frames).
    struct Flight {
        Vector3 origin;
        Quaternion emitter;  // the emitter's rotation as it left
        float tiltDraw;      // the two draws that placed it in the cone
        float turnDraw;
        float speed;
        double born = 0.0;  // on clock_
        Vector3 Velocity() const;
    };
    std::vector<Flight> flights_;
    std::size_t head_ = 0;
    double clock_ = 0.0;  // seconds simulated since the system was made
    mutable std::vector<Particle> shown_;
    mutable bool shownStale_ = false;
    // The emitter's own sequence, so confetti never shifts the game's seeded random draws.
    std::uint32_t randomState_ = 0x2545F491u;
};

}  // namespace engine
