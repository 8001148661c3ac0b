// For tests: records every haptic pattern played during one scope, in order, then lets the previous
// recorder listen again.
#pragma once

#include <vector>

#include "engine/services/Haptics.h"

namespace engine::services {

class ScopedHaptics {
public:
    ScopedHaptics();
    ~ScopedHaptics();
    ScopedHaptics(const ScopedHaptics&) = delete;
    ScopedHaptics& operator=(const ScopedHaptics&) = delete;

    const std::vector<HapticPreset>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    friend class Haptics;
    std::vector<HapticPreset> played_;
    ScopedHaptics* previous_;
};

}  // namespace engine::services
