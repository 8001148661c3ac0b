/*
 * Blocks SIGINT, SIGTERM and SIGHUP on the calling thread while the object lives.
 */
#include "engine/core/ThreadSignals.h"

#include <pthread.h>

namespace engine {

StopSignalsBlocked::StopSignalsBlocked() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, &previous_);
}

// Restores the saved mask instead of unblocking, so nested blocks hold; needs the constructing
// thread.
StopSignalsBlocked::~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace engine
