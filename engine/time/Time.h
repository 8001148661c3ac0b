// Game time: scaled and unscaled frame time, the global time scale, the fixed physics step and the frame count.
// The runtime advances it; game code only reads it (and sets the time scale).
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Inside FixedUpdate these read the fixed step, as game code expects.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static void Reset();
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double fixedTime_ = 0;
    static inline float maximumDeltaTime_ = 0.3333333f;
    static inline float timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
