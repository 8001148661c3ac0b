// The interface as the window draws it: a canvas made for 1080 × 1920 fills a 540 × 960 window at half
// scale, images land by their rect transforms with their colour and fill, buttons show their pressed and
// disabled looks, groups fade their branch, canvases stack by sorting order, labels draw in their colour,
// size and alignment, and what is inactive or disabled stays off the screen.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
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

}  // namespace
}  // namespace engine::sdl_gl
