// An effect that the pool hands out plays at once and goes back to the pool 2 s after each hand-out.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

class DeSpawn : public engine::Behaviour {
public:
    static constexpr float kLifetime = 2.0f;

    // Set in content: the effect to play.
    engine::ParticleSystem* _particleSystem = nullptr;

    void OnEnable() override;

private:
    void Despawn();
};
