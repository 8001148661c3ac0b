// SIGINT, SIGTERM and SIGHUP are the player's "save and stop": only the main thread, which runs the frames
// and saves, may take them. A thread of the engine's that took one would run the handler beside the frame
// loop.
#pragma once

namespace engine {

// Called first in every thread the engine starts.
void BlockStopSignals();

}  // namespace engine
