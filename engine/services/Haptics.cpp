// Nothing to drive on desktop: a pattern only reaches the listening recorder, if any.
#include "engine/services/Haptics.h"

#include "engine/services/ScopedHaptics.h"

namespace engine::services {

void Haptics::PlayPreset(HapticPreset preset) {
    if (listener_) listener_->played_.push_back(preset);
}

}  // namespace engine::services
