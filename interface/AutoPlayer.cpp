// The driver decides what to do from the game's state, but does it only with the pointer: every gesture is a
// list of strokes fed to the input system at the start of each frame. Before dropping or pressing it checks
// what a press at that point would pick, as a person looks before dragging, so a drop never lands on a
// worker standing in front of the zone it meant. Merges come first, since they free bench spots and raise
// the crew's power most; then placing, then buying what the crew lacks, then tapping while the crew works.
#include "interface/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "construction/House.h"
#include "construction/WorkZone.h"
#include "core/BuildingObserver.h"
#include "core/GameEventListener.h"
#include "core/Saving.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "interface/HireButton.h"
#include "interface/SpeedButton.h"
#include "interface/SpotButton.h"
#include "interface/UpgradePanel.h"
#include "sdk/QuillaryPrivatePolicy.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Interactor.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::InteractionSystem::IInteractable;
using Game::Scripts::Runtime::InteractionSystem::Interactor;
using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::WorkZones::WorkZone;

// A finger's rhythm: a short press, a drag that a person can follow, a moment's hold over the target.
constexpr float kPressSeconds = 0.08f;
constexpr float kGrabSeconds = 0.05f;
constexpr float kDragSeconds = 0.35f;
constexpr float kHoldSeconds = 0.1f;
// Taps come in bursts of ten, enough to reach full boost, with a rest between.
constexpr int kBurstTaps = 10;
constexpr float kTapRestSeconds = 6.0f;
// Where a release cancels a gesture: off the screen, over nothing.
constexpr engine::Vector2 kNowhere{-100.0f, -100.0f};

InteractableCharacter* Hand(Worker* worker) { return worker->Owner()->GetModule<InteractableCharacter>(); }

template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->activeInHierarchy())
            if (auto* found = object->GetComponent<T>(); found && found->isActiveAndEnabled())
                out.push_back(found);
    return out;
}

bool OnScreen(engine::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < float(engine::Screen::width()) &&
           p.y < float(engine::Screen::height());
}

bool ToScreen(const engine::Vector3& world, engine::Vector2& at) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    at = {screen.x, screen.y};
    return screen.z > 0 && OnScreen(at);
}

}  // namespace

void AutoPlayer::Awake() {
    auto listen = [this](GameEvent* channel, void (AutoPlayer::*handler)()) {
        if (!channel) return;
        engine::GameObject* object = engine::GameObject::Create("AutoPlayerListener", transform(), false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = channel;
        listener->response.Add(this, handler);
        object->SetActive(true);
    };
    listen(_onSceneLoaded, &AutoPlayer::OnLevelStarted);
    listen(_onLevelEnded, &AutoPlayer::OnLevelEnded);
}

void AutoPlayer::OnEnable() {
    _feeder = engine::Input::AddFeeder([this] { Feed(); });
}

void AutoPlayer::OnDisable() {
    engine::Input::RemoveFeeder(_feeder);
    // A finger lifted off the screen: a held worker goes back, a pressed button is not clicked.
    if (!_strokes.empty()) engine::Input::FeedPointer(kNowhere.x, kNowhere.y, false);
    _strokes.clear();
    _strokeStart = -1;
}

void AutoPlayer::Update() {
    if (IsGesturing() || engine::Time::time() < _nextMove) return;
    // With nothing to do, look again a move's time later; a gesture sets the next move when it ends.
    if (!Move()) _nextMove = engine::Time::time() + _moveInterval;
}

void AutoPlayer::Feed() {
    if (_strokes.empty()) return;
    const double now = engine::Time::unscaledTime();
    if (_strokeStart < 0) _strokeStart = now;
    const Stroke& stroke = _strokes.front();
    const float t =
        stroke.seconds <= 0 ? 1.0f : std::clamp(float((now - _strokeStart) / stroke.seconds), 0.0f, 1.0f);
    _pointer = stroke.from + (stroke.to - stroke.from) * t;
    engine::Input::FeedPointer(_pointer.x, _pointer.y, stroke.pressed);
    if (t < 1.0f) return;
    _strokes.pop_front();
    _strokeStart = -1;
    // The next move waits for the end of this gesture.
    if (_strokes.empty()) _nextMove = engine::Time::time() + _moveInterval;
}

bool AutoPlayer::Move() {
    if (IsGesturing()) return false;
    if (AcceptConsent()) return true;
    // Between levels the loading panel covers the shop and there is no bench to hire onto.
    if (!_levelRunning) return false;
    return MergeEqualLevels() || PlaceOnFreeZone() || Buy() || TapTheSite();
}

bool AutoPlayer::Click(const engine::ui::Button* button) {
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    const auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const engine::Vector2 at = rect->ScreenRect().center();
    // Only what a finger can reach: the button itself must be the topmost thing under it.
    const engine::GameObject* top = engine::ui::EventSystem::RaycastTopmost(at);
    if (!top || top->GetComponentInParent<engine::ui::Button>() != button) return false;
    _strokes.push_back({at, at, kPressSeconds, true});
    _strokes.push_back({at, at, 0.0f, false});
    return true;
}

void AutoPlayer::Drag(engine::Vector2 from, engine::Vector2 to) {
    _strokes.push_back({from, from, kGrabSeconds, true});
    _strokes.push_back({from, to, kDragSeconds, true});
    _strokes.push_back({to, to, kHoldSeconds, true});
    _strokes.push_back({to, to, 0.0f, false});
}

bool AutoPlayer::AcceptConsent() {
    // The popup comes up at start, before the first level, or never; once a level runs without one, the
    // driver stops looking.
    if (_consentSettled) return false;
    for (auto* popup : Live<QuillarySDK::QuillaryPrivatePolicy>()) {
        const engine::Transform* accept = popup->transform()->Find("Panel/AcceptButton");
        if (accept && Click(accept->gameObject()->GetComponent<engine::ui::Button>())) return true;
    }
    if (_levelRunning) _consentSettled = true;
    return false;
}

IInteractable* AutoPlayer::Pick(engine::Vector2 screen, IInteractable* held) const {
    // The hand's own cast: a thin sphere from the main camera through the point, nearest first.
    const engine::Camera* camera = engine::Camera::main();
    if (!_hand || !camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        ray, _hand->_raycastRadius, engine::Physics::kInfinity, _hand->_layerMask);
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const engine::RaycastHit& hit : hits) {
        engine::Rigidbody* body = hit.collider->attachedRigidbody();
        engine::GameObject* object = body ? body->gameObject() : hit.collider->gameObject();
        auto* found = object->GetComponent<IInteractable>();
        if (found && found->IsCanInteract() && found != held) return found;
    }
    return nullptr;
}

bool AutoPlayer::PointOnWorker(Worker* worker, engine::Vector2& at) const {
    // Aim at the ball a worker is picked by.
    engine::Vector3 aim = worker->transform()->position();
    if (const auto* ball = worker->gameObject()->GetComponent<engine::SphereCollider>())
        aim = ball->worldCenter();
    return ToScreen(aim, at);
}

bool AutoPlayer::PointOnZone(WorkZone* zone, engine::Vector2& at, IInteractable* held) const {
    // The zone's middle, or failing that a point nearer its far edge, past whoever stands in front.
    const engine::Vector3 centre = zone->transform()->position();
    for (const float far : {0.0f, 0.6f, -0.6f})
        for (const float side : {0.0f, 0.6f, -0.6f})
            if (ToScreen(centre + engine::Vector3{side, 0.0f, far}, at) && Pick(at, held) == zone)
                return true;
    return false;
}

bool AutoPlayer::MergeEqualLevels() {
    if (!_workersContainer) return false;
    std::vector<Worker*> free;
    std::vector<Worker*> available;
    _workersContainer->TryGetFreeWorkers(free);
    _workersContainer->TryGetAvailableWorkers(available);
    // A free worker onto another of its level, a working one first: the merged worker then keeps working.
    for (Worker* held : free) {
        engine::Vector2 from;
        if (held->IsFullUpgraded() || !PointOnWorker(held, from) || Pick(from, nullptr) != Hand(held))
            continue;
        for (bool working : {true, false})
            for (Worker* target : available) {
                engine::Vector2 to;
                if (target == held || target->IsWorking() != working || target->Level() != held->Level())
                    continue;
                if (!PointOnWorker(target, to) || Pick(to, Hand(held)) != Hand(target)) continue;
                Drag(from, to);
                return true;
            }
    }
    return false;
}

bool AutoPlayer::PlaceOnFreeZone() {
    if (!_workersContainer) return false;
    std::vector<Worker*> free;
    if (!_workersContainer->TryGetFreeWorkers(free)) return false;
    for (Worker* held : free) {
        engine::Vector2 from;
        if (!PointOnWorker(held, from) || Pick(from, nullptr) != Hand(held)) continue;
        for (const engine::Ref<WorkZone>& zone : _zones) {
            engine::Vector2 to;
            if (!zone || !zone->IsCanInteract() || !PointOnZone(zone.get(), to, Hand(held))) continue;
            Drag(from, to);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::Buy() {
    UpgradePanel* panel = Panel();
    if (!panel || !_workersContainer) return false;
    HireButton* hire = _hire.get();
    SpeedButton* speed = _speed.get();
    SpotButton* spot = _spot.get();
    std::vector<Worker*> free;
    const bool waiting =
        _workersContainer->TryGetFreeWorkers(free) || _workersContainer->HasBackstageWorkers();
    auto tryBuy = [this](auto* button) {
        return button && button->IsCanPurchase() && Click(button->_button);
    };
    // A waiting worker needs a spot; a full bench needs merging, not hiring.
    if (waiting && tryBuy(spot)) return true;
    if (static_cast<int>(free.size()) < _benchSpots && !_workersContainer->HasBackstageWorkers() &&
        tryBuy(hire))
        return true;
    return tryBuy(speed);
}

bool AutoPlayer::TapTheSite() {
    // Like a player, in bursts: a run of quick taps, then a rest to watch the crew.
    if (engine::Time::time() < _tapRestUntil) return false;
    // Tapping speeds the crew up, so it is worth it only while somebody works.
    bool anyWorking = false;
    if (_workersContainer)
        for (Worker* worker : _workersContainer->Workers()) anyWorking = anyWorking || worker->IsWorking();
    if (!anyWorking) return false;
    // On the house, over nothing the hand would take (the hints over it let presses through).
    engine::Vector2 at;
    if (!_house || !ToScreen(_house->transform()->position() + engine::Vector3{0.0f, 2.0f, 0.0f}, at))
        return false;
    if (Pick(at, nullptr)) return false;
    _strokes.push_back({at, at, kPressSeconds, true});
    _strokes.push_back({at, at, 0.0f, false});
    if (++_burstTaps >= kBurstTaps) {
        _burstTaps = 0;
        _tapRestUntil = engine::Time::time() + kTapRestSeconds;
    }
    return true;
}

UpgradePanel* AutoPlayer::Panel() {
    if (_panel) return _panel.get();
    for (UpgradePanel* panel : Live<UpgradePanel>()) _panel = panel;
    _hire = nullptr;
    _speed = nullptr;
    _spot = nullptr;
    if (_panel)
        for (auto* button : _panel->_upgradeButtons) {
            if (auto* h = dynamic_cast<HireButton*>(button)) _hire = h;
            if (auto* s = dynamic_cast<SpeedButton*>(button)) _speed = s;
            if (auto* s = dynamic_cast<SpotButton*>(button)) _spot = s;
        }
    return _panel.get();
}

void AutoPlayer::OnLevelStarted() {
    _levelStart = engine::Time::time();
    _zones.clear();
    for (WorkZone* zone : Live<WorkZone>()) _zones.emplace_back(zone);
    const std::vector<Interactor*> hands = Live<Interactor>();
    _hand = hands.empty() ? nullptr : hands.front();
    const std::vector<Game::Scripts::Runtime::Building::House*> houses =
        Live<Game::Scripts::Runtime::Building::House>();
    _house = houses.empty() ? nullptr : houses.front();
    _levelRunning = true;
}

void AutoPlayer::OnLevelEnded() {
    _levelRunning = false;
    ++_levelsCompleted;
    const std::string line =
        fmt::format("level {} completed in {:.1f} s, coins {}", Saving::CurrentLevelNumber(),
                    engine::Time::time() - _levelStart, Saving::CoinsCount());
    if (report) {
        report(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}
