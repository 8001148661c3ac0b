// Hints are dark, translucent cards with white text, laid out on the 1080 x 1920 canvas so that they read
// at 540 x 960, all in one place inside the safe area: under the progress bar, clear of the bench and the
// zones the fingers point at; on a screen wider than tall, in the top row between the coins and the level,
// above the field. None of them takes presses, so a tap through a hint still reaches the site. The merge
// stage ends with the player's first merge.
#include "content/Tutorial.h"

#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/Palette.h"
#include "core/TutorialObserver.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/Phase04TutorLogic.h"
#include "interface/TutorialManager.h"
#include "interface/TutorialPressFinger.h"
#include "interface/WorkingSpotTutorFinger.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::Tutorial::WorkingSpotTutorFinger;

const Color kCard{0.08f, 0.1f, 0.14f, 0.82f};
const Color kSkin{1.0f, 0.86f, 0.72f, 1.0f};
const Color kRing{1.0f, 1.0f, 1.0f, 0.0f};
// The fingertip is the sprite's pivot, so a finger placed on a point touches it.
const Vector2 kFingerSize{150, 170};
const Vector2 kFingertip{0.3f, 1.0f};
constexpr int kHintFontSize = 46;

constexpr char kMergeAsksForASecond[] =
    "Hire a second worker and drop it on the first to merge them into a stronger one";
constexpr char kMergeAsksForTheDrop[] = "Drag one worker onto the other to merge them into a stronger one";

engine::Ref<engine::GameObject> g_tapHint;

engine::ui::RectTransform* Place(engine::GameObject* object, Vector2 anchor, Vector2 at, Vector2 size,
                                 Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
}

engine::ui::Image* Picture(engine::GameObject* object, const Color& color, const char* sprite = "") {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

engine::ui::Text* Caption(engine::GameObject* object, const std::string& text, int size) {
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->richText = true;
    return label;
}

// A stage's hint: an inactive group covering the canvas, with its card of text.
// Where a hint's card goes: a fixed size at a point of the layer, or (keepLeft and keepRight set) across
// the layer's top row between those margins, so it fits whatever the safe area leaves.
struct CardPlace {
    Vector2 anchor;
    Vector2 at;
    Vector2 size;
    float keepLeft = 0;
    float keepRight = 0;
};

engine::GameObject* Hint(engine::Transform* canvas, const char* name, const CardPlace& place,
                         const std::string& text) {
    engine::GameObject* hint = engine::GameObject::Create(name, canvas, false);
    Place(hint, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
    engine::GameObject* card = engine::GameObject::Create("Card", hint->transform());
    engine::ui::RectTransform* rect = Place(card, place.anchor, place.at, place.size);
    if (place.keepLeft > 0 || place.keepRight > 0) {
        rect->anchorMin = {0, place.anchor.y};
        rect->anchorMax = {1, place.anchor.y};
        rect->anchoredPosition.x = 0.5f * (place.keepLeft - place.keepRight);
        rect->sizeDelta.x = -(place.keepLeft + place.keepRight);
    }
    Picture(card, kCard, "Rounded");
    engine::GameObject* words = engine::GameObject::Create("Text", card->transform());
    Place(words, {0, 0}, {0, 0}, {-60, -20})->anchorMax = {1, 1};
    Caption(words, text, kHintFontSize);
    return hint;
}

engine::ui::RectTransform* Finger(engine::Transform* parent, Vector2 anchor, Vector2 at,
                                  Vector2 pivot = kFingertip) {
    engine::GameObject* finger = engine::GameObject::Create("Finger", parent);
    engine::ui::RectTransform* rect = Place(finger, anchor, at, kFingerSize, pivot);
    Picture(finger, kSkin, "Finger");
    return rect;
}

// A finger pressing, with the ring that spreads from its tip under it.
TutorialPressFinger* PressingFinger(engine::GameObject* hint, Vector2 anchor, Vector2 at) {
    engine::GameObject* ring = engine::GameObject::Create("Ring", hint->transform());
    Place(ring, anchor, at, {70, 70});
    auto* press = hint->AddComponent<TutorialPressFinger>();
    press->_ripple = Picture(ring, kRing, "Ring");
    press->_finger = Finger(hint->transform(), anchor, at);
    return press;
}

engine::ui::RectTransform* WorkerPicture(engine::Transform* parent, const char* name, float x,
                                         const Color& color, const char* level) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::ui::RectTransform* rect = Place(object, {0.5f, 0.5f}, {x, 0}, {120, 120});
    Picture(object, color);
    engine::GameObject* label = engine::GameObject::Create("Level", object->transform());
    Place(label, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Caption(label, std::string("<b>") + level + "</b>", 60);
    return rect;
}

// The merge hint's text follows its picture, which shows once there are two workers to merge: it asks for a
// second worker until then, and for the drop while the picture shows.
class MergeTextFollowsPicture : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;

protected:
    void OnEnable() override {
        if (text) text->SetText(kMergeAsksForTheDrop);
    }
    void OnDisable() override {
        if (text) text->SetText(kMergeAsksForASecond);
    }
};

// The player's first merge dismisses the merge hint: every worker that comes into play is followed, once.
class MergeTutorialBinding : public engine::Behaviour {
public:
    engine::Ref<Phase04TutorLogic> hint;
    Game::Scripts::Runtime::Observers::WorkersContainer* roster = nullptr;

    void OnEnable() override {
        Character::onSpawn.Add(this, &MergeTutorialBinding::OnSpawn);
        if (roster)
            for (Worker* worker : roster->Workers()) Follow(worker);
    }
    void OnDisable() override {
        Character::onSpawn.Remove(this, &MergeTutorialBinding::OnSpawn);
        for (const engine::Ref<Worker>& worker : followed_)
            if (worker) worker->onMerged.Remove(this, &MergeTutorialBinding::OnMerged);
        followed_.clear();
    }

private:
    void OnSpawn(Character* character) {
        Worker* worker = nullptr;
        if (character->TryGetModule<Worker>(worker)) Follow(worker);
    }
    void Follow(Worker* worker) {
        // A pooled worker spawns again and again; it is followed once.
        if (worker->onMerged.Remove(this, &MergeTutorialBinding::OnMerged)) {
            worker->onMerged.Add(this, &MergeTutorialBinding::OnMerged);
            return;
        }
        worker->onMerged.Add(this, &MergeTutorialBinding::OnMerged);
        followed_.emplace_back(worker);
    }
    void OnMerged(Worker*, Worker*) {
        if (hint) hint->DeactTutor();
    }

    std::vector<engine::Ref<Worker>> followed_;
};

}  // namespace

void BuildTutorial(engine::Transform* canvas, engine::GameObject* hireButton) {
    auto* observer = TutorialModule();
    engine::GameObject* root = engine::GameObject::Create("Tutorial", canvas, false);
    Place(root, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
    engine::Transform* layer = root->transform();
    // Under the progress bar, clear of the bench, the shop and the booth on the left; on a screen wider
    // than tall the field fills the height beside the shop, so the card takes the top row between the coins
    // and the level.
    const Vector2 top{0.5f, 1.0f};
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    const CardPlace under = landscape ? CardPlace{top, {0, -112}, {0, 196}, 480, 420}
                                      : CardPlace{top, {0, -400}, {0, 190}, 200, 40};

    // Stage 0: the finger keeps pressing the hire button.
    engine::GameObject* hire = Hint(layer, "HireHint", under, "Tap <b>HIRE</b> to get your first worker");
    TutorialPressFinger* hirePress = PressingFinger(hire, {0.5f, 0.5f}, {0, 0});
    hirePress->_target = hireButton->GetComponent<engine::ui::RectTransform>();
    hirePress->_targetPoint = {0.8f, 0.5f};

    // Stage 1: the finger glides from a free worker to a free zone.
    engine::GameObject* place = Hint(layer, "PlaceHint", under, "Drag your worker onto a white work spot");
    engine::GameObject* glider = engine::GameObject::Create("Finger", place->transform());
    Place(glider, {0, 0}, {0, 0}, kFingerSize, kFingertip);
    Picture(glider, kSkin, "Finger");
    auto* spotFinger = glider->AddComponent<WorkingSpotTutorFinger>();
    spotFinger->_canvas = canvas->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    spotFinger->_canvasGroup = glider->AddComponent<engine::ui::CanvasGroup>();
    spotFinger->_canvasGroup->blocksRaycasts = false;
    spotFinger->_workersContainer = RosterModule();

    // Stage 2: a finger tapping the site; the tap boost counts taps while this shows.
    engine::GameObject* tap =
        Hint(layer, "TapHint", under, "Tap anywhere to make the crew work faster! Keep tapping");
    PressingFinger(tap, {0.5f, 0.5f}, {0, 150});
    g_tapHint = tap;

    // Stage 3: a second worker of the same level on the site shows the merge picture; the text shows at
    // once, since with a single worker it asks for a second.
    engine::GameObject* merge = engine::GameObject::Create("MergeHint", layer, false);
    Place(merge, top, landscape ? Vector2{-40, -420} : Vector2{0, -630}, {560, 220});
    Picture(merge, kCard, "Rounded");
    // The pictures wear the overalls of the workers they stand for.
    const Color levelOne = WorkerOverallColor(1);
    const Color levelTwo = WorkerOverallColor(2);
    engine::ui::RectTransform* second = WorkerPicture(merge->transform(), "Worker02", 130, levelOne, "1");
    engine::ui::RectTransform* merged =
        WorkerPicture(merge->transform(), "WorkerUpgraded", 130, levelTwo, "2");
    merged->gameObject()->SetActive(false);
    engine::ui::RectTransform* first = WorkerPicture(merge->transform(), "Worker01", -130, levelOne, "1");
    auto* mergeLogic = merge->AddComponent<Phase04TutorLogic>();
    // The finger holds the picture it drags by its lower half, so the level on it stays in view.
    mergeLogic->_finger = Finger(merge->transform(), {0.5f, 0.5f}, {-130, 0}, {kFingertip.x, 1.25f});
    mergeLogic->_worker01 = first;
    mergeLogic->_worker02 = second;
    mergeLogic->_workerUpgraded = merged;
    mergeLogic->_observer = observer;
    engine::GameObject* mergeText = Hint(layer, "MergeText", under, kMergeAsksForASecond);
    merge->AddComponent<MergeTextFollowsPicture>()->text =
        mergeText->transform()->Find("Card/Text")->gameObject()->GetComponent<engine::ui::Text>();

    auto* manager = root->AddComponent<TutorialManager>();
    manager->_tutorialObserver = observer;
    manager->_workersContainer = RosterModule();
    auto entry = [](int state, engine::GameObject* object, float delay = 0.0f, bool custom = false) {
        TutorialManager::TutorialObject made;
        made.state = state;
        made.tutorial = object;
        made.isDelayedEnable = delay > 0.0f;
        made.delayEnable = delay;
        made._customEnableLogic = custom;
        return made;
    };
    // The tapping hint waits a moment, so the player first sees the placed worker start.
    manager->_tutorialObjects = {entry(0, hire), entry(1, place), entry(2, tap, 1.5f),
                                 entry(3, merge, 0, true), entry(3, mergeText)};

    auto* binding = root->AddComponent<MergeTutorialBinding>();
    binding->hint = mergeLogic;
    binding->roster = RosterModule();
    root->SetActive(true);
}

engine::GameObject* TapTutorialObject() { return g_tapHint.get(); }

}  // namespace content
