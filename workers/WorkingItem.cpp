// Scale tweens are not killed before a new one starts: a quick show after a hide simply overrides it from
// the jump to its start value on.
#include "workers/WorkingItem.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

engine::Vector3 WorkingItem::StartScale() {
    if (!_startScale) _startScale = transform()->localScale();
    return *_startScale;
}

void WorkingItem::SetShowingInstant(bool isShow) {
    // Recorded even when hiding: a worker hides its item before it ever shows it.
    const engine::Vector3 full = StartScale();
    transform()->SetLocalScale(isShow ? full : engine::Vector3::zero);
    gameObject()->SetActive(isShow);
}

void WorkingItem::SetShowing(bool isShow) {
    const engine::Vector3 full = StartScale();
    transform()->SetLocalScale(isShow ? engine::Vector3::zero : full);
    if (isShow) gameObject()->SetActive(true);
    engine::Tween scale = engine::Tweens::Scale(transform(), isShow ? full : engine::Vector3::zero,
                                                _changeVisibilityDuration)
                              .SetEase(isShow ? _showEase : _hideEase);
    if (!isShow) scale.OnComplete([this] { gameObject()->SetActive(false); });
}

void WorkingItem::PlayPoofFX() {
    if (!_particlePrefab || !_particlePoint) return;
    engine::Pool::Spawn(_particlePrefab, _particlePoint->position(), engine::Quaternion::identity);
}

void WorkingItem::OnDisable() { engine::Tweens::Kill(transform()); }

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
