// The phone's vibration motor: short preset patterns for taps and events. Desktop builds have no motor, so
// playing does nothing there; a ScopedHaptics (tests) hears every pattern played while it lives.
#pragma once

namespace engine::services {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

class ScopedHaptics;

class Haptics {
public:
    Haptics() = delete;

    static void PlayPreset(HapticPreset preset);
    // Whether this device can vibrate at all; never on desktop.
    static bool IsSupported() { return false; }

private:
    friend class ScopedHaptics;
    static inline ScopedHaptics* listener_ = nullptr;
};

}  // namespace engine::services
