// The worker template's working half: the animator with the hand the tools hang in, the walking module
// with its agent, the two work processors and the equipment module. The worker template calls it.
#pragma once

#include "content/WorkerAnimator.h"

namespace engine {
class GameObject;
}

namespace content {

void AddWorkModules(engine::GameObject& root);

}  // namespace content
