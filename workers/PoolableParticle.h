// An effect that goes back to the pool the moment its particles have stopped; its particle system's stop
// action must be set to call back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

class PoolableParticle : public engine::Behaviour, public engine::ParticleSystem::IStopListener {
public:
    void OnParticleSystemStopped() override;
};
