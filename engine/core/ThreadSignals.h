// SIGINT, SIGTERM and SIGHUP are the player's "save and stop": only the main thread, which runs the frames
// and saves, may take them. A thread of the engine's that took one would run the handler beside the frame
// loop.
#pragma once

#include <signal.h>

#include <thread>
#include <utility>

namespace engine {

// Blocks the stop signals in the calling thread while it lives, then puts the thread's mask back.
class StopSignalsBlocked {
public:
    StopSignalsBlocked();
    ~StopSignalsBlocked();
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

// Every thread the engine starts: born with the creator's mask, so not even its first instruction can take
// a stop signal.
template <class F>
std::thread StartThread(F&& body) {
    const StopSignalsBlocked blocked;
    return std::thread(std::forward<F>(body));
}

}  // namespace engine
