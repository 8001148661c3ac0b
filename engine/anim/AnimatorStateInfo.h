// What an animator tells about the state it plays: which one, and how far into it.
#pragma once

#include <string>

namespace engine {

struct AnimatorStateInfo {
    const std::string* name = nullptr;
    // Loops played so far plus the fraction of the current one.
    float normalizedTime = 0.0f;
    // Seconds of one loop of the state's motion.
    float length = 0.0f;

    bool IsName(const std::string& stateName) const { return name && *name == stateName; }
};

}  // namespace engine
