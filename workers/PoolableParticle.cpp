/*
 * Hands the effect's whole game object back to the pool, not just this component.
 */
#include "workers/PoolableParticle.h"

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"

void PoolableParticle::OnParticleSystemStopped() { engine::Pool::Despawn(gameObject()); }
