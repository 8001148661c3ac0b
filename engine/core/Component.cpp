// Out of line so every user of a component's transform links, whatever it includes.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

}  // namespace engine
