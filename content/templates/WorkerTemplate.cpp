// The worker as the editor's template made it: a body that flights and dragging move, a ball to pick it by,
// the worker, drag and flight modules, the income module on a child above it with the money pop-up, a
// person for a body (content/WorkerBody.cpp) and its level label.
#include <string>
#include <utility>

#include "construction/LookAtCamera.h"
#include "content/GameAssets.h"
#include "content/WorkArea.h"
#include "content/WorkerAnimator.h"
#include "content/WorkerBody.h"
#include "content/WorkerSkins.h"
#include "content/templates/WorkerEffects.h"
#include "content/templates/WorkerWork.h"
#include "core/WorkerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/PopUp.h"
#include "workers/Character.h"
#include "workers/DelayedMoneyPopup.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"
#include "workers/WorkerTutorials.h"

namespace content {

namespace {

using Game::Scripts::Runtime::BalanceSystem::WorkerStats;
using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::DelayedMoneyPopup;
using Game::Scripts::Runtime::CharacterSystem::FlyToPoint;
using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::CharacterSystem::WorkerTutorials;

// Assets of the run: made once, found by name afterwards.
engine::Template* TemplateNamed(const std::string& name, engine::Template::Builder build) {
    if (auto* existing = engine::Resources::Load<engine::Template>(name)) return existing;
    return engine::Resources::Create<engine::Template>(name, name, std::move(build));
}

const engine::Template* MoneyPopUpTemplate() {
    return TemplateNamed("MoneyPopUp", [](engine::GameObject& root) {
        auto* popUp = root.AddComponent<PopUp>();
        popUp->SetVisualOnly(true);  // its rise and fade; it pays and goes back to the pool either way
        // The sum ends where the sign begins, both on the label's centre line.
        engine::GameObject* sum = engine::GameObject::Create("Sum", root.transform());
        sum->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
        popUp->_text = sum->AddComponent<engine::ui::Text>();
        popUp->_text->alignment = engine::ui::TextAnchor::MiddleRight;
        engine::GameObject* dollar = engine::GameObject::Create("Dollar", root.transform());
        dollar->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
        popUp->_dollarText = dollar->AddComponent<engine::ui::Text>();
        popUp->_dollarText->alignment = engine::ui::TextAnchor::MiddleLeft;
        popUp->_dollarText->SetText("<sprite=coin>");  // the coin the window draws for an amount
        popUp->_dollarText->richText = true;
        popUp->_onMoneyCountCHange = Channel(channels::kPopUpMoneyCountChange);
    });
}

}  // namespace

const engine::Template* WorkerTemplate() {
    const engine::Template* popUp = MoneyPopUpTemplate();
    return TemplateNamed("Worker", [popUp](engine::GameObject& root) {
        auto* body = root.AddComponent<engine::Rigidbody>();
        root.AddComponent<Character>()->_rigidbody = body;
        // The ball sits on the body's object, so picking finds the drag module through the body.
        auto* ball = root.AddComponent<engine::SphereCollider>();
        ball->center = {0.0f, 0.6f, 0.0f};
        ball->radius = 0.6f;

        RegisterWorkerSkins();  // the stats name them
        auto* worker = root.AddComponent<Worker>();
        worker->_stats = engine::Resources::Load<WorkerStats>("WorkerStats");
        worker->_spawnFX = WorkerSpawnEffect();
        worker->_mergeFX = WorkerMergeEffect();
        // The worker turns as it walks and works; its number keeps facing the player. A label reads from
        // its back, so it sits turned round on a pivot that faces the camera.
        engine::GameObject* facing = engine::GameObject::Create("LevelFacing", root.transform());
        facing->transform()->SetLocalPosition({0.0f, 2.6f, 0.0f});  // clear of the hard hat
        facing->AddComponent<Game::Scripts::Runtime::LookAtCamera>()->SetVisualOnly(true);
        engine::GameObject* label = engine::GameObject::Create("Level", facing->transform());
        label->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        // A dark pill behind the number: white on a white zone pad or on the sky would not read.
        auto* plate = label->AddComponent<engine::ui::RectTransform>();
        plate->sizeDelta = {64, 52};
        auto* backing = label->AddComponent<engine::ui::Image>();
        backing->color = {0.1f, 0.13f, 0.24f, 0.72f};
        backing->sprite = "Pill";
        backing->raycastTarget = false;
        worker->_levelText = label->AddComponent<engine::ui::Text>();
        worker->_levelText->fontSize = 40;

        root.AddComponent<InteractableCharacter>()->_dragAnimationTrigger = kDragAnimation;
        root.AddComponent<FlyToPoint>();
        root.AddComponent<WorkerTutorials>()->_tutorialObserver = TutorialModule();

        engine::GameObject* income = engine::GameObject::Create("Income", root.transform());
        income->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        income->AddComponent<DelayedMoneyPopup>()->_popUp = popUp;

        BuildWorkerBody(root);
        AddWorkModules(root);
        AddWorkerEffects(root, *label);
    });
}

}  // namespace content
