// The boot scene "Init": it stays loaded for the whole run and starts everything else.
#include "content/Content.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::Register("Init", [](engine::Scene&) { CreateSdk(); });
}

}  // namespace content
