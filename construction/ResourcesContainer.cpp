// Opening shows the pile every time, but writes the key and reports only the first time of its kind, so a
// second pile of one kind, or the same pile in a later level, opens without a report.
#include "construction/ResourcesContainer.h"

#include "core/Saving.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"

namespace Game::Scripts::Runtime::WorkZones {

using Integrations::AnalyticsManager;
using Integrations::IntegrationInstance;
using SavingSystem::Saving;

void ResourcesContainer::Start() {
    if (_visual) _startVisualRotation = _visual->eulerAngles();
}

void ResourcesContainer::Activate() {
    if (_visual) _visual->gameObject()->SetActive(true);
    if (_floor) _floor->gameObject()->SetActive(true);
    if (Saving::IsResourcesContainerOpened(_type)) return;
    Saving::SetResourcesContainerOpened(_type, true);
    // Without the integration the report is dropped (and warned about), not the opening.
    if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
        analytics->SendResourcesContainerOpened(_type);
}

void ResourcesContainer::Take() {
    if (_takeParticle) _takeParticle->Play();
    if (!_visual) return;
    engine::Tweens::Kill(_visual);
    engine::Transform* visual = _visual;
    const engine::Quaternion upright = engine::Quaternion::Euler(_startVisualRotation);
    // The heap only looks shaken: nothing walks or builds by its turn.
    engine::Tweens::ShakeRotation(_visual, _shakeDuration, _shakeRotation, _shakeVibrato, _shakeRandomness,
                                  true, engine::ShakeRandomness::Full)
        .SetEase(engine::Ease::OutSine)
        .SetVisualOnly()
        .OnComplete([visual, upright] { engine::Tweens::Rotate(visual, upright, 0.3f).SetVisualOnly(); });
}

}  // namespace Game::Scripts::Runtime::WorkZones
