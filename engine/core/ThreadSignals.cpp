#include "engine/core/ThreadSignals.h"

#include <pthread.h>
#include <signal.h>

namespace engine {

void BlockStopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
}

}  // namespace engine
