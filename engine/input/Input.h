// Player input as game code reads it; the window backend or a script feeds it.
#pragma once

namespace engine {

class Input {
public:
    static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

private:
    static inline bool multiTouchEnabled_ = true;
};

}  // namespace engine
