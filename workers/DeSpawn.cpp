/*
 * Plays the particle system when one is set, and schedules the object's return regardless.
 */
#include "workers/DeSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"

void DeSpawn::OnEnable() {
    if (_particleSystem) _particleSystem->Play();
    Despawn();
}

void DeSpawn::Despawn() { engine::Pool::Despawn(gameObject(), kLifetime); }
