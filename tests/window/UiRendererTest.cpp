// The interface as the window draws it: a canvas made for 1080 × 1920 fills a 540 × 960 window at half
// scale, images land by their rect transforms with their colour and fill, buttons show their pressed and
// disabled looks, groups fade their branch, canvases stack by sorting order, labels draw in their colour,
// size and alignment, and what is inactive or disabled stays off the screen. World-space canvases, and
// labels that no canvas holds, stand where the main camera sees them, shrink with the distance and stay
// under the screen's interface, kept inside the screen while their anchor is on it. Generated pictures: a
// shaped button sinks when pressed and drains its colour when it cannot be used, pills keep their round
// ends, coins are gold, and a scaled transform scales its whole branch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl_gl/UiShapes.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

Color Tint(const Color& c, const Color& by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

class UiRendererTest : public WindowFixture {
protected:
    // The presses reach buttons through the event system, as in the game's interface scene.
    void AddEventSystem() { GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>(); }

    GameObject* AddCanvas(int sortingOrder = 0) {
        GameObject* root = GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<ui::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->sortingOrder = sortingOrder;
        root->AddComponent<ui::RectTransform>();  // the root's own rect is ignored: it is the screen
        return root;
    }

    // Centred on its parent unless told otherwise; sizes and positions in canvas units.
    GameObject* AddElement(GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* element = GameObject::Create("Element", parent->transform());
        auto* rect = element->AddComponent<ui::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return element;
    }

    ui::Image* AddImage(GameObject* parent, Vector2 at, Vector2 size, const Color& color) {
        auto* image = AddElement(parent, at, size)->AddComponent<ui::Image>();
        image->color = color;
        return image;
    }

    // Canvas units to the window pixel under them (half scale, centre origin to bottom-left origin).
    static std::pair<int, int> Px(float canvasX, float canvasY) {
        return {static_cast<int>(kWidth / 2 + canvasX * 0.5f),
                static_cast<int>(kHeight / 2 + canvasY * 0.5f)};
    }
};

TEST_F(UiRendererTest, ImagesLandByTheirRectTransformsScaledToTheWindow) {
    GameObject* canvas = AddCanvas();
    const Color orange{1.0f, 0.5f, 0.0f};
    AddImage(canvas, {100, -300}, {200, 200}, orange);
    // Stretched over the top tenth of the screen, 20 units in from each side.
    auto* bar = AddImage(canvas, {0, 0}, {-40, 0}, {0.2f, 0.4f, 1.0f});
    auto* rect = bar->GetComponent<ui::RectTransform>();
    rect->anchorMin = {0, 0.9f};
    rect->anchorMax = {1, 1};
    const FrameImage frame = Frame();

    // 200 units are 100 pixels: the square spans canvas x 0..200 and y -400..-200.
    for (auto [x, y] : {Px(4, -396), Px(196, -204), Px(100, -300)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), orange)) << x << "," << y;
    for (auto [x, y] : {Px(-6, -300), Px(206, -300), Px(100, -406), Px(100, -194)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << x << "," << y;
    EXPECT_TRUE(Near(frame.ColorAt(kWidth / 2, kHeight - 3), {0.2f, 0.4f, 1.0f}));
    EXPECT_TRUE(Near(frame.ColorAt(14, kHeight - 3), {0.2f, 0.4f, 1.0f}));
    EXPECT_TRUE(Near(frame.ColorAt(6, kHeight - 3), Background()));
    EXPECT_TRUE(Near(frame.ColorAt(kWidth / 2, kHeight - 100), Background()));
}

TEST_F(UiRendererTest, AFilledImageFillsFromTheLeft) {
    GameObject* canvas = AddCanvas();
    const Color green{0.1f, 0.8f, 0.2f};
    auto filled = [&](float y, ui::ImageType type, float amount) {
        ui::Image* image = AddImage(canvas, {0, y}, {800, 100}, green);  // x -400..400
        image->type = type;
        image->fillAmount = amount;
    };
    filled(0, ui::ImageType::Filled, 0.25f);
    filled(300, ui::ImageType::Filled, 0.0f);
    filled(-300, ui::ImageType::Simple, 0.25f);  // only a filled image is cut
    const FrameImage frame = Frame();
    auto at = [&](float x, float y) { return frame.ColorAt(Px(x, y).first, Px(x, y).second); };
    EXPECT_TRUE(Near(at(-390, 0), green));
    EXPECT_TRUE(Near(at(-210, 0), green));
    EXPECT_TRUE(Near(at(-190, 0), Background()));
    EXPECT_TRUE(Near(at(-390, 300), Background()));
    EXPECT_TRUE(Near(at(390, -300), green));
}

struct Look {
    const char* name;
    bool interactable;
    bool transition;
    bool pressed;
    Color tint;
};

const Look kLooks[] = {
    {"normal", true, true, false, {1, 1, 1, 1}},
    {"pressed", true, true, true, UiRenderer::kPressedTint},
    {"not interactable", false, true, false, UiRenderer::kDisabledTint},
    {"not interactable and pressed", false, true, true, UiRenderer::kDisabledTint},
    {"no transition: pressed looks normal", true, false, true, {1, 1, 1, 1}},
    {"no transition: disabled looks normal", false, false, false, {1, 1, 1, 1}},
};

TEST_F(UiRendererTest, ButtonsShowTheirPressedAndDisabledLooks) {
    AddEventSystem();
    const Color base{0.3f, 0.75f, 0.35f};
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        GameObject* canvas = AddCanvas();
        ui::Image* image = AddImage(canvas, {0, 0}, {600, 130}, base);
        auto* button = image->gameObject()->AddComponent<ui::Button>();
        button->interactable = look.interactable;
        button->transition = look.transition;
        auto [x, y] = Px(0, 0);
        if (look.pressed) Input::FeedPointer(float(x), float(y), true);
        const FrameImage frame = Frame();
        const Color bg = Background();
        const float a = look.tint.a;
        const Color expected{base.r * look.tint.r * a + bg.r * (1 - a),
                             base.g * look.tint.g * a + bg.g * (1 - a),
                             base.b * look.tint.b * a + bg.b * (1 - a)};
        EXPECT_TRUE(Near(frame.ColorAt(x, y), expected));
        if (look.pressed) Input::FeedPointer(float(x), float(y), false);
        Object::DestroyImmediate(canvas);
        Frame();
    }
}

TEST_F(UiRendererTest, OnlyAPressOnTheButtonThatStaysOnItLooksPressed) {
    AddEventSystem();
    GameObject* canvas = AddCanvas();
    const Color base{0.3f, 0.75f, 0.35f};
    ui::Image* image = AddImage(canvas, {0, 0}, {600, 130}, base);
    image->gameObject()->AddComponent<ui::Button>();
    AddElement(image->gameObject(), {0, 0}, {500, 100})->AddComponent<ui::Text>()->SetText("Buy");
    const Color pressed = Tint(base, UiRenderer::kPressedTint);
    auto [x, y] = Px(200, 0);
    auto [ox, oy] = Px(0, 300);

    Input::FeedPointer(float(ox), float(oy), true);  // pressed elsewhere, then dragged onto it
    Frame();
    Input::FeedPointer(float(x), float(y), true);
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), base));
    Input::FeedPointer(float(x), float(y), false);
    Frame();

    Input::FeedPointer(float(x), float(y), true);  // pressed on it, then dragged off
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), pressed));
    Input::FeedPointer(float(ox), float(oy), true);
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), base));
    Input::FeedPointer(float(x), float(y), true);  // and back on
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), pressed));
    Input::FeedPointer(float(x), float(y), false);
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), base));
}

TEST_F(UiRendererTest, GroupsFadeTheirBranchAndLockItsButtons) {
    GameObject* canvas = AddCanvas();
    GameObject* faded = AddElement(canvas, {0, 0}, {1080, 600});
    auto* group = faded->AddComponent<ui::CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    ui::Image* panel = AddImage(faded, {-200, 0}, {300, 300}, {1, 0, 0});
    ui::Image* button = AddImage(faded, {200, 0}, {300, 300}, {0, 0, 1});
    button->gameObject()->AddComponent<ui::Button>();
    GameObject* hidden = AddElement(canvas, {0, 600}, {400, 200});
    hidden->AddComponent<ui::CanvasGroup>()->alpha = 0;
    AddImage(hidden, {0, 0}, {400, 200}, {1, 0, 0});
    const FrameImage frame = Frame();

    const Color bg = Background();
    auto over = [&](const Color& c, float a) {
        return Color{c.r * a + bg.r * (1 - a), c.g * a + bg.g * (1 - a), c.b * a + bg.b * (1 - a)};
    };
    EXPECT_TRUE(Near(frame.ColorAt(Px(-200, 0).first, Px(-200, 0).second), over(panel->color, 0.5f)));
    const Color locked = Tint(button->color, UiRenderer::kDisabledTint);
    EXPECT_TRUE(Near(frame.ColorAt(Px(200, 0).first, Px(200, 0).second), over(locked, 0.5f * locked.a)));
    EXPECT_TRUE(Near(frame.ColorAt(Px(0, 600).first, Px(0, 600).second), bg));
}

TEST_F(UiRendererTest, HigherSortingOrdersDrawOnTop) {
    const Color low{1, 0, 0};
    const Color high{0, 0, 1};
    AddImage(AddCanvas(5), {0, 0}, {400, 400}, high);  // made first, sorted last
    AddImage(AddCanvas(-1), {0, 0}, {400, 400}, low);
    AddImage(AddCanvas(-1), {300, 0}, {400, 400}, low);
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(Px(0, 0).first, Px(0, 0).second), high));
    EXPECT_TRUE(Near(frame.ColorAt(Px(450, 0).first, Px(450, 0).second), low));
}

TEST_F(UiRendererTest, ChildrenDrawOverTheirParentsInOrder) {
    GameObject* canvas = AddCanvas();
    ui::Image* panel = AddImage(canvas, {0, 0}, {800, 800}, Color::white);
    AddImage(panel->gameObject(), {0, 0}, {200, 200}, {1, 0, 0});
    AddImage(panel->gameObject(), {100, 0}, {200, 200}, {0, 0, 1});  // later sibling, on top
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(Px(-80, 0).first, Px(-80, 0).second), {1, 0, 0}));
    EXPECT_TRUE(Near(frame.ColorAt(Px(50, 0).first, Px(50, 0).second), {0, 0, 1}));
    EXPECT_TRUE(Near(frame.ColorAt(Px(-300, 0).first, Px(-300, 0).second), Color::white));
}

TEST_F(UiRendererTest, InactiveAndDisabledElementsStayOff) {
    GameObject* canvas = AddCanvas();
    AddImage(canvas, {-300, 0}, {100, 100}, {1, 0, 0})->SetEnabled(false);
    ui::Image* parent = AddImage(canvas, {0, 0}, {100, 100}, {1, 0, 0});
    AddImage(parent->gameObject(), {0, 0}, {50, 50}, {0, 1, 0});
    parent->gameObject()->SetActive(false);
    GameObject* hiddenCanvas = AddCanvas();
    AddImage(hiddenCanvas, {300, 0}, {100, 100}, {1, 0, 0});
    hiddenCanvas->GetComponent<ui::Canvas>()->SetEnabled(false);
    GameObject* world = AddCanvas();
    world->GetComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    AddImage(world, {0, 300}, {100, 100}, {1, 0, 0});
    const FrameImage frame = Frame();
    for (auto [x, y] : {Px(-300, 0), Px(0, 0), Px(300, 0), Px(0, 300)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << x << "," << y;
    EXPECT_EQ(backend_->ui().elementsDrawn(), 0);
}

// Pixels of a colour inside a rectangle of canvas units, sampled every other unit.
int CountNear(const FrameImage& frame, const Color& color, float left, float bottom, float right, float top) {
    int n = 0;
    for (float cx = left; cx < right; cx += 2)
        for (float cy = bottom; cy < top; cy += 2) {
            const int x = static_cast<int>(270 + cx * 0.5f);
            const int y = static_cast<int>(480 + cy * 0.5f);
            if (Near(frame.ColorAt(x, y), color, 0.1f)) ++n;
        }
    return n;
}

TEST_F(UiRendererTest, LabelsDrawInTheirColourSizeAndAlignment) {
    EXPECT_FALSE(backend_->ui().usingFallbackFont());
    GameObject* canvas = AddCanvas();
    ui::Image* panel = AddImage(canvas, {0, 0}, {1000, 1400}, Color::black);
    auto label = [&](Vector2 at, Vector2 size, const char* text, int fontSize, ui::TextAnchor alignment) {
        auto* t = AddElement(panel->gameObject(), at, size)->AddComponent<ui::Text>();
        t->SetText(text);
        t->fontSize = fontSize;
        t->alignment = alignment;
        return t;
    };
    const Color white = Color::white;
    // Left-aligned in a wide box: ink on the left, none on the right.
    label({0, 500}, {900, 100}, "LEVEL", 60, ui::TextAnchor::MiddleLeft);
    // Right-aligned, in red.
    label({0, 350}, {900, 100}, "12,480", 60, ui::TextAnchor::MiddleRight)->color = {1, 0, 0};
    // Wrapped onto several lines in a narrow box, upper-centred.
    label({0, -200}, {300, 600}, "A longer line that has to wrap onto several lines", 40,
          ui::TextAnchor::UpperCenter);
    const FrameImage frame = Frame();

    EXPECT_GT(CountNear(frame, white, -450, 460, -200, 540), 30);
    EXPECT_EQ(CountNear(frame, white, 0, 460, 450, 540), 0);
    EXPECT_GT(CountNear(frame, {1, 0, 0}, 200, 310, 450, 390), 30);
    EXPECT_EQ(CountNear(frame, {1, 0, 0}, -450, 310, 0, 390), 0);
    // The wrapped block: ink in its first lines, none beside the box, the lower part empty.
    EXPECT_GT(CountNear(frame, white, -150, 0, 150, 100), 30);
    EXPECT_GT(CountNear(frame, white, -150, -100, 150, 0), 30);
    EXPECT_EQ(CountNear(frame, white, -450, -500, -160, 100), 0);
    EXPECT_EQ(CountNear(frame, white, 160, -500, 450, 100), 0);
    EXPECT_EQ(CountNear(frame, white, -150, -500, 150, -350), 0);
}

TEST_F(UiRendererTest, RichTextColoursItsRunsAndPlainTextShowsTheTags) {
    GameObject* canvas = AddCanvas();
    AddImage(canvas, {0, 0}, {1000, 600}, Color::black);
    auto label = [&](float y, bool rich) {
        auto* t = AddElement(canvas, {0, y}, {900, 120})->AddComponent<ui::Text>();
        t->SetText("<color=#00FF00>GREEN</color> white");
        t->fontSize = 60;
        t->richText = rich;
        return t;
    };
    label(150, true);
    label(-150, false);
    const FrameImage frame = Frame();
    EXPECT_GT(CountNear(frame, {0, 1, 0}, -450, 90, 450, 210), 30);
    EXPECT_GT(CountNear(frame, Color::white, -450, 90, 450, 210), 30);
    EXPECT_EQ(CountNear(frame, {0, 1, 0}, -450, -210, 450, -90), 0);
    EXPECT_GT(CountNear(frame, Color::white, -450, -210, 450, -90), 60);
}

// A world canvas of 200 × 100 units at a hundredth of a unit each: 2 × 1 in the world, orange, with a
// blue square of 40 units on its right half.
struct Placement {
    const char* name;
    Vector3 cameraAt;
    Vector3 cameraEuler;
    bool orthographic;
    Vector3 at;
    Vector3 euler;
};

const Placement kPlacements[] = {
    {"facing the camera", {0, 1, -10}, {0, 0, 0}, false, {1, 2, 0}, {0, 0, 0}},
    {"turned and seen from above", {0, 9, -9}, {40, 0, 0}, false, {-1, 1, 1}, {0, 35, 0}},
    {"tipped back, orthographic", {0, 1, -10}, {0, 0, 0}, true, {0.5f, 0.5f, 2}, {-30, 0, 10}},
};

class UiRendererWorldCanvas : public UiRendererTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(UiRendererWorldCanvas, ItsElementsLandWhereTheCameraSeesTheRect) {
    const Placement& p = GetParam();
    AddCamera(p.cameraAt, p.cameraEuler, p.orthographic)->orthographicSize = 3.0f;
    GameObject* root = AddCanvas();
    root->GetComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    auto* rect = root->GetComponent<ui::RectTransform>();
    rect->sizeDelta = {200, 100};
    rect->pivot = {0.5f, 0.0f};  // standing on its origin
    root->transform()->SetPositionAndRotation(p.at, Quaternion::Euler(p.euler));
    root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    const Color orange{1.0f, 0.5f, 0.0f};
    const Color blue{0.1f, 0.2f, 1.0f};
    auto* panel = AddImage(root, {0, 0}, {0, 0}, orange);
    panel->GetComponent<ui::RectTransform>()->anchorMin = {0, 0};
    panel->GetComponent<ui::RectTransform>()->anchorMax = {1, 1};
    AddImage(panel->gameObject(), {50, 0}, {40, 40}, blue);
    const FrameImage frame = Frame();

    // Points of the canvas in its own units, from the bottom-centre origin.
    auto at = [&](float x, float y) { return PixelOf(root->transform()->TransformPoint({x, y, 0})); };
    for (auto [x, y] : {at(-94, 6), at(94, 6), at(-94, 94), at(0, 90), at(10, 50)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), orange)) << x << "," << y;
    for (auto [x, y] : {at(50, 50), at(65, 35), at(35, 65)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), blue)) << x << "," << y;
    for (auto [x, y] : {at(-108, 50), at(108, 50), at(0, -8), at(0, 108)})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << x << "," << y;
    EXPECT_EQ(backend_->ui().elementsDrawn(), 2);
}

INSTANTIATE_TEST_SUITE_P(Placements, UiRendererWorldCanvas, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

class UiRendererInWorld : public UiRendererTest {
protected:
    GameObject* AddWorldCanvas(const Vector3& at, Vector2 size) {
        GameObject* root = AddCanvas();
        root->GetComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
        root->GetComponent<ui::RectTransform>()->sizeDelta = size;
        root->transform()->SetPosition(at);
        root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        return root;
    }
};

// Rows of the frame (inside columns x0..x1) holding near-white ink.
int InkRows(const FrameImage& frame, int x0, int x1) {
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (const Rgba8 p = frame.At(x, y); p.r > 200 && p.g > 200 && p.b > 200) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(UiRendererInWorld, LabelsKeepTheirSizeInTheWorldSoFartherOnesAreSmaller) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    // The same label at 5 and at 10 units from the camera, side by side.
    for (float x : {-1.0f, 2.0f}) {
        GameObject* root = AddWorldCanvas({x, 1, x < 0 ? -5.0f : 0.0f}, {300, 200});
        auto* label = AddElement(root, {0, 0}, {300, 200})->AddComponent<ui::Text>();
        label->SetText("H");
        label->fontSize = 100;
    }
    const FrameImage frame = Frame();
    const int nearRows = InkRows(frame, 0, kWidth / 2);
    const int farRows = InkRows(frame, kWidth / 2, kWidth);
    // A 1-unit face 5 units away covers 960 / (2 tan 30°) / 5 ≈ 166 rows; its cap height is most of that.
    EXPECT_GT(nearRows, 80);
    EXPECT_NEAR(float(nearRows) / float(farRows), 2.0f, 0.25f) << nearRows << " vs " << farRows;
}

TEST_F(UiRendererInWorld, GroupsFadeThemAndTheScreensInterfaceLiesOverThem) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    GameObject* faded = AddWorldCanvas({-1.5f, 1, 0}, {200, 200});
    faded->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    AddImage(faded, {0, 0}, {200, 200}, Color::black);
    GameObject* covered = AddWorldCanvas({1.5f, 1, 0}, {200, 200});
    AddImage(covered, {0, 0}, {200, 200}, {1, 0, 0});
    const auto [cx, cy] = PixelOf({1.5f, 1, 0});
    // A screen image over the middle of the second world canvas.
    GameObject* screen = AddCanvas();
    AddImage(screen, {float(cx - kWidth / 2) * 2.0f, float(cy - kHeight / 2) * 2.0f}, {20, 20}, {0, 1, 0});
    const FrameImage frame = Frame();

    const Color sky = Background();
    const auto [fx, fy] = PixelOf({-1.5f, 1, 0});
    EXPECT_TRUE(Near(frame.ColorAt(fx, fy), {sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f}));
    EXPECT_TRUE(Near(frame.ColorAt(cx, cy), {0, 1, 0}));
    EXPECT_TRUE(Near(frame.ColorAt(cx + 20, cy), {1, 0, 0}));
}

TEST_F(UiRendererInWorld, WhatLiesBehindTheCameraIsLeftOut) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    AddImage(AddWorldCanvas({0, 1, -12}, {200, 200}), {0, 0}, {200, 200}, {1, 0, 0});
    // Turned edge-on, reaching from in front of the camera to behind it: no half-projected shape either.
    GameObject* across = AddWorldCanvas({0.5f, 1, -9.5f}, {200, 200});
    across->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    AddImage(across, {0, 0}, {200, 200}, {1, 0, 0});
    const FrameImage frame = Frame();
    EXPECT_EQ(backend_->ui().elementsDrawn(), 0);
    for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{10, 10}, std::pair{kWidth - 10, 10}})
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << x << "," << y;
}

TEST_F(UiRendererInWorld, ALabelNoCanvasHoldsStandsAtItsObjectInSmallUnits) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    // As the workers' labels are made: a text on a child of a scene object, nothing else.
    GameObject* worker = GameObject::Create("Worker");
    worker->transform()->SetPosition({-2, 0, 0});
    GameObject* level = GameObject::Create("Level", worker->transform());
    level->transform()->SetLocalPosition({0, 1.6f, 0});
    auto* label = level->AddComponent<ui::Text>();
    label->SetText("8");
    label->fontSize = 40;
    label->color = {1, 1, 0};
    const FrameImage frame = Frame();

    // A 40-unit label is 0.8 units tall: a digit's ink stands about 0.58 of that, around the label's centre.
    const Vector3 centre{-2, 1.6f, 0};
    const auto [x0, y0] = PixelOf(centre - Vector3{1, 1, 0});
    const auto [x1, y1] = PixelOf(centre + Vector3{1, 1, 0});
    int top = -1, bottom = frame.height(), ink = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (Near(frame.ColorAt(x, y), {1, 1, 0}, 0.15f)) {
                ++ink;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    ASSERT_GT(ink, 30);
    const float pixelsPerUnit = float(PixelOf(centre + Vector3{0, 1, 0}).second - PixelOf(centre).second);
    EXPECT_NEAR(float(top - bottom + 1) / pixelsPerUnit, 0.58f, 0.08f);
    EXPECT_NEAR(float(top + bottom) * 0.5f, float(PixelOf(centre).second), 0.1f * pixelsPerUnit);
    EXPECT_EQ(backend_->ui().elementsDrawn(), 1);
}

// Shaped pictures, at the middle of a 600 × 200 element (300 × 100 pixels).
TEST_F(UiRendererTest, AShapedButtonSinksWhenPressedAndDrainsWhenItCannotBeUsed) {
    AddEventSystem();
    const Color base{0.22f, 0.6f, 0.95f};
    GameObject* canvas = AddCanvas();
    ui::Image* image = AddImage(canvas, {0, 0}, {600, 200}, base);
    image->sprite = std::string(UiShapes::kButton);
    auto* button = image->gameObject()->AddComponent<ui::Button>();
    const auto [x, y] = Px(0, 0);
    const int top = y + 50;  // the face's top edge, in pixels from the bottom
    const float sink = UiShapes::ButtonPress(100.0f);

    FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(x, y), base));
    EXPECT_TRUE(Near(frame.ColorAt(x, top - 1), base, 0.08f)) << "under the face's shine";
    // Its lower edge is the face's colour darkened; the corners are round, so the scene shows there.
    EXPECT_LT(frame.ColorAt(x, y - 48).b, base.b * 0.8f);
    EXPECT_TRUE(Near(frame.ColorAt(x - 149, top - 1), Background()));

    Input::FeedPointer(float(x), float(y), true);
    frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(x, top - 1), Background())) << "the face sank below its old top";
    EXPECT_FALSE(Near(frame.ColorAt(x, top - 1 - int(sink) - 1), Background()));
    Input::FeedPointer(float(x), float(y), false);
    Frame();

    button->interactable = false;
    frame = Frame();
    const Color drained = frame.ColorAt(x, y);
    EXPECT_TRUE(Near(drained, UiShapes::Desaturated(base)));
    EXPECT_LT(std::abs(drained.b - drained.r), std::abs(base.b - base.r) * 0.5f) << "nearly grey";
}

TEST_F(UiRendererTest, PillsKeepRoundEndsAndCoinsAreGold) {
    GameObject* canvas = AddCanvas();
    ui::Image* pill = AddImage(canvas, {0, 300}, {600, 100}, {0.4f, 0.9f, 0.3f});
    pill->sprite = std::string(UiShapes::kPill);
    pill->type = ui::ImageType::Filled;
    pill->fillAmount = 0.5f;
    ui::Image* coin = AddImage(canvas, {0, -300}, {200, 200}, Color::white);
    coin->sprite = std::string(UiShapes::kCoin);
    const FrameImage frame = Frame();
    const auto [px, py] = Px(0, 300);
    // 300 × 50 pixels from x - 150: a round cap of 50 across, then half of the rest filled.
    EXPECT_TRUE(Near(frame.ColorAt(px - 149, py + 24), Background())) << "the cap's corner";
    EXPECT_TRUE(Near(frame.ColorAt(px - 140, py), {0.4f, 0.9f, 0.3f}));
    EXPECT_TRUE(Near(frame.ColorAt(px - 150 + 50 + 125 - 30, py), {0.4f, 0.9f, 0.3f}));
    EXPECT_TRUE(Near(frame.ColorAt(px - 150 + 50 + 125 + 6, py), Background())) << "past the fill";
    const auto [cx, cy] = Px(0, -300);
    const Color gold = frame.ColorAt(cx + 10, cy - 10);
    EXPECT_GT(gold.r, 0.85f);
    EXPECT_GT(gold.g, 0.55f);
    EXPECT_LT(gold.b, 0.3f);
    EXPECT_TRUE(Near(frame.ColorAt(cx + 49, cy + 49), Background())) << "round, not square";
}

TEST_F(UiRendererTest, AScaledTransformScalesItsWholeBranchAboutItsPivot) {
    GameObject* canvas = AddCanvas();
    ui::Image* parent = AddImage(canvas, {0, 0}, {200, 200}, {1, 0, 0});
    AddImage(parent->gameObject(), {0, 0}, {100, 100}, {0, 0, 1});
    parent->transform()->SetLocalScale({2, 2, 1});
    const FrameImage frame = Frame();
    const auto [x, y] = Px(0, 0);
    // The parent covers 200 pixels across now, its child 100.
    EXPECT_TRUE(Near(frame.ColorAt(x + 95, y), {1, 0, 0}));
    EXPECT_TRUE(Near(frame.ColorAt(x + 105, y), Background()));
    EXPECT_TRUE(Near(frame.ColorAt(x + 45, y), {0, 0, 1}));
    EXPECT_TRUE(Near(frame.ColorAt(x + 55, y), {1, 0, 0}));
}

TEST_F(UiRendererInWorld, ALabelWhoseAnchorIsOnScreenStaysInsideTheSafeArea) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    Screen::SetSafeArea(Rect(0, 0, float(kWidth), float(kHeight - 60)));  // a notch takes the top 60
    // Anchored just under the notch; its ink would reach up past it.
    float anchorY = 1.0f;
    while (PixelOf({0, anchorY, 0}).second < kHeight - 75) anchorY += 0.01f;
    GameObject* popUp = GameObject::Create("PopUp");
    auto* label = popUp->AddComponent<ui::Text>();
    label->SetText("88");
    label->fontSize = 200;
    label->color = {1, 1, 0};
    popUp->transform()->SetPosition({0, anchorY, 0});
    const FrameImage frame = Frame();
    int top = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Near(frame.ColorAt(x, y), {1, 1, 0}, 0.15f)) top = std::max(top, y);
    ASSERT_GT(top, 0);
    EXPECT_LE(top, kHeight - 60);
    Screen::ClearSafeArea();
}

}  // namespace
}  // namespace engine::sdl_gl
