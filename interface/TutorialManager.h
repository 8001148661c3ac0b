// The tutorial's hints: each entry belongs to a stage and shows its object while that stage is current,
// at once or after a delay; completing a stage hides its entries and shows the next stage's. The merge
// stage's hint waits for a second worker on the site. Nothing shows in the creative mode.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Game::Scripts::Runtime::Observers {
class TutorialObserver;
class WorkersContainer;
}  // namespace Game::Scripts::Runtime::Observers
namespace Game::Scripts::Runtime::CharacterSystem {
class Character;
}

class TutorialManager : public engine::Behaviour {
public:
    using TutorialObserver = Game::Scripts::Runtime::Observers::TutorialObserver;
    using WorkersContainer = Game::Scripts::Runtime::Observers::WorkersContainer;

    class TutorialObject {
    public:
        // Set in content.
        int state = 0;
        engine::Ref<engine::GameObject> tutorial;
        bool isDelayedEnable = false;
        float delayEnable = 0.0f;
        // Never shown by the entry itself; other code may show its object.
        bool _customEnableLogic = false;

        // The entry subscribes by its own address: the array must not change while the manager is enabled.
        void SubscribeObserver(TutorialObserver* observer);
        void UnsubscribeObserver(TutorialObserver* observer);
        void OnCompletedState(int completedState);
        void EnableObject();

    private:
        void Show();

        TutorialObserver* _observer = nullptr;
        // The pending delayed show, dropped when the stage ends first.
        engine::Tween _delayed;
    };

    // Set in content.
    TutorialObserver* _tutorialObserver = nullptr;
    std::vector<TutorialObject> _tutorialObjects;
    int _mergeTutorialIndex = 3;
    WorkersContainer* _workersContainer = nullptr;

    void TryEnableMergeTutorial();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCharacterSpawned(Game::Scripts::Runtime::CharacterSystem::Character* character);
};
