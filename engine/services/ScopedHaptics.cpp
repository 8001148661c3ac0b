// Recorders nest: the innermost one listens.
#include "engine/services/ScopedHaptics.h"

namespace engine::services {

ScopedHaptics::ScopedHaptics() : previous_(Haptics::listener_) { Haptics::listener_ = this; }

ScopedHaptics::~ScopedHaptics() { Haptics::listener_ = previous_; }

}  // namespace engine::services
