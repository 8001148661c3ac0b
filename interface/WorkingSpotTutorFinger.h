// The placing stage's finger: once there is a free worker and a free work zone it shows and glides from the
// worker to the zone, over and over, showing the new player where to drag. It follows both as they move and
// hides again to wait when either is gone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui
namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}
namespace Game::Scripts::Runtime::CharacterSystem {
class Worker;
}
namespace Game::Scripts::Runtime::WorkZones {
class WorkZone;
}

namespace Game::Scripts::Runtime::Tutorial {

class WorkingSpotTutorFinger : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::Canvas* _canvas = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    Observers::WorkersContainer* _workersContainer = nullptr;

    CharacterSystem::Worker* Target() const { return _worker.get(); }
    WorkZones::WorkZone* Zone() const { return _zone.get(); }
    bool IsMoving() const { return _moving; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine WaitForTargets();
    void StartMovement();
    bool TargetsPresent() const;
    // The canvas point over a point of the world.
    engine::Vector3 CanvasPosition(const engine::Vector3& world) const;
    engine::ui::RectTransform* Rect() const;

    engine::Ref<WorkZones::WorkZone> _zone;
    engine::Ref<CharacterSystem::Worker> _worker;
    engine::Tween _move;
    bool _moving = false;
};

}  // namespace Game::Scripts::Runtime::Tutorial
