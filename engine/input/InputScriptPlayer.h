// Plays an input script into Input: at the start of each frame it feeds the events written for that frame,
// in order, so the game sees them exactly as if a person had touched the screen then. Events of frames that
// passed before the player was made are fed at its first frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input/InputScript.h"

namespace engine {

class InputScriptPlayer {
public:
    // Needs a runtime; stops feeding when destroyed or when the runtime ends.
    explicit InputScriptPlayer(InputScript script);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    bool finished() const { return next_ >= script_.events().size(); }
    std::size_t played() const { return next_; }

private:
    void Feed();

    InputScript script_;
    std::size_t next_ = 0;
    bool pressed_ = false;
    std::uint64_t feeder_ = 0;
};

}  // namespace engine
