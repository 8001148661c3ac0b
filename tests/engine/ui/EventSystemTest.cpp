// The interface model as the game and the window backend rely on it: elements placed through their rect
// transforms on a scaled canvas, presses routed to the topmost element and its handlers, clicks only for a
// press and release on the same interactable button, and groups that let presses fall through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// Records what reaches it.
class Recorder : public Behaviour,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IDragHandler,
                 public ui::IEndDragHandler {
public:
    // Not owned, and the handlers use it unchecked, so a test has to set it before the first press
    // that can reach this component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const ui::PointerEventData&) override { log->push_back(name() + " down"); }
    void OnPointerUp(const ui::PointerEventData&) override { log->push_back(name() + " up"); }
    void OnDrag(const ui::PointerEventData& e) override {
        // The cast drops the fraction, so a drag to x = 300 is logged as "drag 300" and not with
        // the decimals std::to_string gives a float.
        log->push_back(name() + " drag " + std::to_string(int(e.position.x)));
    }
    void OnEndDrag(const ui::PointerEventData&) override { log->push_back(name() + " end"); }
};

// Gives each test one canvas at half scale and an event system. Elements are placed in canvas
// units while presses and hit tests use screen pixels, so a screen point is half its canvas point:
// canvas (540, 960), the middle, is screen (270, 480).
class UiModel : public testing::Test {
protected:
    UiModel() {
        Screen::SetResolution(540, 960);  // half the reference layout: scale 0.5
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<ui::Canvas>();
        canvasObject->AddComponent<ui::RectTransform>();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    }
    // The resolution is static state that outlives the fixture; without the reset the next test in
    // the process would start from this one's screen.
    ~UiModel() override { Screen::Reset(); }

    // An element of the given canvas-unit size with its pivot at `at` from the bottom-left corner.
    GameObject* Element(const char* name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        // With no parent given, the element goes straight under the canvas, after the siblings
        // already there, so later elements are drawn over earlier ones.
        GameObject* object = GameObject::Create(name, parent ? parent : canvasObject->transform());
        auto* rect = object->AddComponent<ui::RectTransform>();
        // Both anchors sit on the parent's bottom-left corner. As they coincide, nothing is
        // stretched: anchoredPosition is the pivot's offset from that corner and sizeDelta is the
        // full size.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        // The image is what a hit test can find; tests make an element let presses through by
        // switching off this component or its raycastTarget.
        object->AddComponent<ui::Image>();
        return object;
    }

    // Takes screen pixels. Feeding the pointer only records its state; the step that follows runs
    // the frame in which the event system acts on it.
    void Press(float x, float y) {
        Input::FeedPointer(x, y, true);
        rt.Step();
    }
    // Feeds the same input as Press. It counts as a move only because the pointer was already down
    // in the frame before, so it has to follow a Press.
    void Move(float x, float y) {
        Input::FeedPointer(x, y, true);
        rt.Step();
    }
    // The release carries its own position, so a test can let go somewhere other than where it
    // pressed.
    void Release(float x, float y) {
        Input::FeedPointer(x, y, false);
        rt.Step();
    }

    // Members are constructed before the fixture's constructor body runs, so the runtime already
    // exists when that body creates its objects.
    Runtime rt;
    GameObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
};

TEST_F(UiModel, ElementsArePlacedThroughTheirParentsOnTheScaledCanvas) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The pivot is in the middle, so the 400 x 200 panel centred on (540, 960) starts at (540 -
    // 200, 960 - 100) = (340, 860).
    GameObject* panel = Element("Panel", {540, 960}, {400, 200});
    auto* child = GameObject::Create("Child", panel->transform())->AddComponent<ui::RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 0};  // stretched along the bottom edge
    child->pivot = {0.5f, 0};
    child->anchoredPosition = {0, 10};
    // Across the stretched axis the size is added to the parent's: 400 - 20 = 380 wide. The height
    // stays 50, as the vertical anchors coincide. The pivot lies 10 above the middle of the
    // panel's bottom edge, at (540, 870), so the left edge is 540 - 190 = 350. The screen rect is
    // half of all that.
    child->sizeDelta = {-20, 50};

    EXPECT_EQ(panel->GetComponent<ui::RectTransform>()->CanvasRect(), Rect(340, 860, 400, 200));
    EXPECT_EQ(child->CanvasRect(), Rect(350, 870, 380, 50));
    EXPECT_EQ(child->ScreenRect(), Rect(175, 435, 190, 25));
}

TEST_F(UiModel, TheLayoutTurnsWithTheScreenInsteadOfShrinking) {
    struct Row {
        int width, height;
        float scale;
        Rect root;
    };
    // The scale is the smaller of the two ratios to a 1080 x 1920 layout, turned to 1920 x 1080
    // for wide screens, and the root is the screen divided by it. The square screen gives 1080 /
    // 1920 = 0.5625 and a root of 1920 x 1920; 2400 x 1080 gives min(1.25, 1) = 1, so the spare
    // width widens the root.
    for (const Row& row :
         {Row{540, 960, 0.5f, Rect(0, 0, 1080, 1920)}, Row{960, 540, 0.5f, Rect(0, 0, 1920, 1080)},
          Row{1080, 1080, 0.5625f, Rect(0, 0, 1920, 1920)}, Row{2400, 1080, 1.0f, Rect(0, 0, 2400, 1080)}}) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        // No step follows: the canvas has to answer for the new resolution straight away.
        Screen::SetResolution(row.width, row.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), row.scale);
        EXPECT_EQ(canvas->rootRect(), row.root);
    }
}

TEST_F(UiModel, APressGoesToTheTopmostElementAndItsNearestHandlers) {
    std::vector<std::string> log;
    GameObject* back = Element("Back", {540, 960}, {600, 600});
    back->AddComponent<Recorder>()->log = &log;
    // Back's bottom-left corner is canvas (540 - 300, 960 - 300) = (240, 660), so an offset of
    // (300, 300) puts this centre on (540, 960).
    GameObject* front = Element("Front", {300, 300}, {200, 200}, back->transform());
    // The front element has no handler of its own: its parent's takes the press.
    GameObject* label = Element("Label", {100, 100}, {50, 50}, front->transform());
    label->GetComponent<ui::Image>()->raycastTarget = false;  // decorative: presses pass through it

    // Canvas (540, 960) is screen (270, 480); the front element's centre sits at canvas (540, 960) too.
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), front);
    // Screen (10, 10) is canvas (20, 20), outside Back, which starts at x = 240. The bare canvas
    // is no hit.
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({10, 10}), nullptr);

    Press(270, 480);
    Move(300, 480);  // 30 px: a drag
    Move(320, 480);
    Release(320, 480);
    // The order matters too: the up comes before the end of the drag. Releasing where the last
    // move ended adds no further drag line.
    EXPECT_EQ(log, (std::vector<std::string>{"Back down", "Back drag 300", "Back drag 320", "Back up",
                                             "Back end"}));
}

TEST_F(UiModel, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    int clicks = 0;
    GameObject* object = Element("Button", {540, 960}, {200, 100});
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.Add([&] { ++clicks; });

    struct Case {
        const char* what;
        bool interactable;
        float releaseX;
        int clicks;
    };
    // The button covers canvas x 440 to 640, which is screen 220 to 320: a release at 270 is on it
    // and one at 400 is beside it.
    for (const Case& c :
         {Case{"press and release on it", true, 270, 1}, Case{"released beside it", true, 400, 0},
          Case{"not interactable", false, 270, 0}}) {
        clicks = 0;
        button->interactable = c.interactable;
        Press(270, 480);
        Release(c.releaseX, 480);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    // The last case left the count at 0 and the button not interactable. This click brings the
    // count to 1 and the invoked one below to 2.
    button->interactable = true;
    Press(270, 480);
    Release(270, 480);
    EXPECT_TRUE(button->IsSelected());
    // Invoking the click from code ignores the state, as content and play-test hooks rely on.
    button->interactable = false;
    button->InvokeClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiModel, AGroupThatDoesNotBlockLetsPressesFallThrough) {
    GameObject* back = Element("Back", {540, 960}, {600, 600});
    // Fills the whole canvas and is created after Back, so it lies over it at the tested point.
    GameObject* cover = Element("Cover", {540, 960}, {1080, 1920});
    auto* group = cover->AddComponent<ui::CanvasGroup>();
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), cover);
    group->blocksRaycasts = false;
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), back);
    cover->SetActive(false);
    // Blocking is turned on again so that only the inactive object can explain why the press still
    // reaches Back.
    group->blocksRaycasts = true;
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), back) << "an inactive cover takes nothing";
    // Only the component is switched off; the object stays active, so this checks the image's own
    // state.
    back->GetComponent<ui::Image>()->SetEnabled(false);
    EXPECT_FALSE(back->GetComponent<ui::Image>()->isActiveAndEnabled());
    EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), nullptr) << "nor does a switched-off image";
}

TEST_F(UiModel, ASwitchedOffHandlerLeavesThePressToTheNextOne) {
    std::vector<std::string> log;
    GameObject* back = Element("Back", {540, 960}, {600, 600});
    back->AddComponent<Recorder>()->log = &log;
    GameObject* front = Element("Front", {300, 300}, {200, 200}, back->transform());
    auto* off = front->AddComponent<Recorder>();
    off->log = &log;
    off->SetName("Off");
    // Front is still the topmost hit, but its only handler is disabled, so the search goes on to
    // the parent and Back logs the first press.
    off->SetEnabled(false);
    Press(270, 480);
    Release(270, 480);
    // This one sits on the same object behind the disabled one. The search has to pass over a
    // disabled component and try the rest of the object before it climbs to the parent, or Back
    // would log this press as well.
    auto* second = front->AddComponent<Recorder>();
    second->log = &log;
    second->SetName("Second");
    Press(270, 480);
    Release(270, 480);
    EXPECT_EQ(log, (std::vector<std::string>{"Back down", "Back up", "Second down", "Second up"}));
}

// Hit tests keep what they worked out between presses: every way the interface can change in between
// must show in the next answer.
TEST_F(UiModel, EachChangeToTheInterfaceShowsInTheNextHitTest) {
    GameObject* back = Element("Back", {540, 960}, {600, 600});
    GameObject* front = Element("Front", {540, 960}, {200, 200});
    GameObject* other = GameObject::Create("OtherCanvas");
    auto* otherCanvas = other->AddComponent<ui::Canvas>();
    other->AddComponent<ui::RectTransform>();
    // Puts this canvas under the main one, so its full-size element doesn't hide Back or Front at
    // the start.
    otherCanvas->sortingOrder = -1;
    // As large as the canvas and with the same corner, so when Front is later moved under it with
    // its local values kept, Front stays at the same point and only its canvas changes.
    GameObject* below = Element("Below", {540, 960}, {1080, 1920}, other->transform());
    GameObject* added = nullptr;
    GameObject* frontLayer = nullptr;

    struct Case {
        const char* what;
        std::function<void()> change;
        // A function and not a pointer, because some expected objects are created by the case's
        // own change; the captures by reference are read only after it has run.
        std::function<GameObject*()> hit;
    };
    // The cases build on each other: each starts from the interface the one before left behind, so
    // they can't be reordered or dropped singly without checking those after them.
    const std::vector<Case> cases{
        {"as built", [] {}, [&] { return front; }},
        {"moved away",
         [&] {
             // Front now covers canvas 0 to 200 on both axes, well away from the tested point
             // (540, 960).
             front->GetComponent<ui::RectTransform>()->anchoredPosition = {100, 100};
         },
         [&] { return back; }},
        {"moved back",
         [&] {
             front->GetComponent<ui::RectTransform>()->anchoredPosition = {540, 960};
         },
         [&] { return front; }},
        {"shrunk",
         [&] {
             front->GetComponent<ui::RectTransform>()->sizeDelta = {0, 0};
         },
         [&] { return back; }},
        {"grown",
         [&] {
             front->GetComponent<ui::RectTransform>()->sizeDelta = {200, 200};
         },
         [&] { return front; }},
        {"drawn below the back element", [&] { back->transform()->SetAsLastSibling(); },
         [&] { return back; }},
        {"drawn on top again", [&] { front->transform()->SetAsLastSibling(); }, [&] { return front; }},
        {"made decorative", [&] { front->GetComponent<ui::Image>()->raycastTarget = false; },
         [&] { return back; }},
        {"pressable again", [&] { front->GetComponent<ui::Image>()->raycastTarget = true; },
         [&] { return front; }},
        {"switched off", [&] { front->GetComponent<ui::Image>()->SetEnabled(false); }, [&] { return back; }},
        {"switched on", [&] { front->GetComponent<ui::Image>()->SetEnabled(true); }, [&] { return front; }},
        {"hidden", [&] { front->SetActive(false); }, [&] { return back; }},
        {"shown", [&] { front->SetActive(true); }, [&] { return front; }},
        {"a group that lets presses through",
         [&] { front->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false; }, [&] { return back; }},
        {"the group blocks", [&] { front->GetComponent<ui::CanvasGroup>()->blocksRaycasts = true; },
         [&] { return front; }},
        {"a new element on top",
         [&] {
             added = Element("Added", {540, 960}, {50, 50});
         },
         [&] { return added; }},
        {"the new element destroyed", [&] { Object::Destroy(added); }, [&] { return front; }},
        {"moved under the back element", [&] { front->transform()->SetParent(below->transform(), false); },
         [&] { return back; }},
        {"its canvas drawn on top", [&] { otherCanvas->sortingOrder = 1; }, [&] { return front; }},
        {"its canvas hidden", [&] { other->SetActive(false); }, [&] { return back; }},
        {"its canvas shown", [&] { other->SetActive(true); }, [&] { return front; }},
        {"its canvas in the world", [&] { otherCanvas->renderMode = ui::RenderMode::WorldSpace; },
         [&] { return back; }},
        {"a layer added to the back element",
         [&] {
             frontLayer = GameObject::Create("Layer", back->transform());
             frontLayer->AddComponent<ui::Text>()->raycastTarget = true;
         },
         [&] { return frontLayer; }},
        {"the layer's label loses its press",
         [&] { frontLayer->GetComponent<ui::Text>()->raycastTarget = false; }, [&] { return back; }},
        {"a larger screen", [&] { Screen::SetResolution(1080, 1920); }, [&] { return nullptr; }},
    };
    for (const Case& c : cases) {
        c.change();
        rt.Step();  // deferred destroys happen here
        // The point stays fixed in pixels. On the larger screen of the last case the scale is 1,
        // so it becomes canvas (270, 480), below Back's lower edge at 660, and nothing is hit.
        EXPECT_EQ(ui::EventSystem::RaycastTopmost({270, 480}), c.hit()) << c.what;
    }
}

TEST_F(UiModel, GridCellsRunRowByRowAndTweensReachTheirEndValues) {
    auto* grid = Element("Grid", {0, 0}, {225, 100})->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraintCount = 3;
    // With three columns, cell 4 is row 1, column 1: x = 1 * (100 + 10) and y = -1 * (50 + 5), as
    // rows run downwards. The width passed is 0 because a fixed column count doesn't need it.
    EXPECT_EQ(grid->CellPosition(4, 0), Vector2(110, -55));
    // Zero leaves the column count to the width: two cells take 100 + 10 + 100 = 210 of 225 and a
    // third would need 320, so cell 2 opens the second row.
    grid->constraintCount = 0;
    EXPECT_EQ(grid->CellPosition(2, 225), Vector2(0, -55)) << "two cells fit in 225";

    GameObject* object = Element("Bar", {0, 0}, {10, 10});
    auto* image = object->GetComponent<ui::Image>();
    auto* rect = object->GetComponent<ui::RectTransform>();
    auto* text = object->AddComponent<ui::Text>();
    ui::UiTweens::ColorTo(image, Color(0, 0, 0, 0), 0.5f);
    ui::UiTweens::ColorTo(text, Color(1, 0, 0, 1), 0.5f);
    ui::UiTweens::SizeTo(rect, {200, 20}, 0.5f);
    // The frames have to outlast the 0.5 s tweens, as the checks below compare exact end values.
    // The three tweens run side by side on components of one object.
    rt.RunFrames(40);
    EXPECT_EQ(image->color, Color(0, 0, 0, 0));
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    EXPECT_EQ(rect->sizeDelta, Vector2(200, 20));
}

}  // namespace
}  // namespace engine
