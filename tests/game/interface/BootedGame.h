// The real game booted from its "Init" scene, as the executable starts it, up to the first frames of the game
// scene: for tests of what content puts on screen.
#pragma once

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Game::test {

inline void BootToPlay(engine::Runtime& rt) {
    content::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
    rt.RunUntil(
        [] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return active && active->name() == "Play";
        },
        600);
    rt.RunFrames(5);
}

}  // namespace Game::test
