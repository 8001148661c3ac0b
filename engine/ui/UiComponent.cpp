// Liveness of an interface data component.
#include "engine/ui/UiComponent.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void UiComponent::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject::TouchStructure(gameObject());
}

bool UiComponent::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine::ui
