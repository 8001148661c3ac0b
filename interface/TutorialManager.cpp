// A delayed show checks its stage again when it fires: the player may have finished the stage during the
// delay, and a hint for a stage that is over would only confuse.
#include "interface/TutorialManager.h"

#include "core/TutorialObserver.h"
#include "core/WorkersContainer.h"
#include "engine/tween/Tweens.h"
#include "workers/Character.h"

using Game::Scripts::Runtime::CharacterSystem::Character;

// Connects the hint entries to the observer's stage completions and handles the merge hint
// separately. Each entry shows itself on subscribing if its stage is already current, and
// otherwise waits for the stage before it to complete. The merge hint also depends on the worker
// count, so it is tried here and again at every character spawn.
void TutorialManager::OnEnable() {
    for (TutorialObject& entry : _tutorialObjects) entry.SubscribeObserver(_tutorialObserver);
    Character::onSpawn.Add(this, &TutorialManager::OnCharacterSpawned);
    TryEnableMergeTutorial();
}

void TutorialManager::OnDisable() {
    for (TutorialObject& entry : _tutorialObjects) entry.UnsubscribeObserver(_tutorialObserver);
    Character::onSpawn.Remove(this, &TutorialManager::OnCharacterSpawned);
}

void TutorialManager::OnCharacterSpawned(Character*) { TryEnableMergeTutorial(); }

void TutorialManager::TryEnableMergeTutorial() {
    if (!_tutorialObserver || !_workersContainer) return;
    if (!_tutorialObserver->IsSelected(_mergeTutorialIndex) || _workersContainer->WorkersCount() < 2) return;
    // Shows the first matching entry only, straight through its object, so neither
    // _customEnableLogic nor a delay holds it back.
    for (TutorialObject& entry : _tutorialObjects)
        if (entry.state == _mergeTutorialIndex) {
            if (entry.tutorial) entry.tutorial->SetActive(true);
            return;
        }
}

void TutorialManager::TutorialObject::SubscribeObserver(TutorialObserver* observer) {
    if (!observer) return;
    _observer = observer;
    if (observer->IsSelected(state)) EnableObject();
    observer->onCompleted.Add(this, &TutorialObject::OnCompletedState);
}

void TutorialManager::TutorialObject::UnsubscribeObserver(TutorialObserver* observer) {
    // The pending call captures this entry's address and must not outlive the subscription.
    _delayed.Kill();
    if (observer) observer->onCompleted.Remove(this, &TutorialObject::OnCompletedState);
}

void TutorialManager::TutorialObject::OnCompletedState(int completedState) {
    if (completedState == state) {
        _delayed.Kill();
        if (tutorial) tutorial->SetActive(false);
    } else if (state == completedState + 1) {
        EnableObject();
    }
}

void TutorialManager::TutorialObject::EnableObject() {
    if (_customEnableLogic) return;
    if (!isDelayedEnable) {
        Show();
        return;
    }
    // Enabling twice restarts the delay instead of leaving two pending shows.
    _delayed.Kill();
    _delayed = engine::Tweens::DelayedCall(delayEnable, [this] {
        if (_observer && _observer->IsSelected(state)) Show();
    });
    if (tutorial) _delayed.SetTarget(tutorial.get());
}

void TutorialManager::TutorialObject::Show() {
    if (tutorial) tutorial->SetActive(true);
}
