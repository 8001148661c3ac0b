// Canvas traversal with the groups' alpha, button looks from the event system's press, and word-wrapped,
// aligned label layout over runs of rich text, on Dear ImGui's background draw list. What stands in the
// world is laid out flat in its own plane, then every vertex it made is projected onto the screen; a branch
// whose transform is scaled, or a button that is pressed, is drawn as it stands and its vertices moved after.
#include "engine/backend/sdl_gl/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl_gl/UiSprites.h"
#include "engine/backend/sdl_gl/UiShapes.h"
#include "engine/backend/sdl_gl/WorldView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdl_gl {

namespace {

// Baked sizes in pixels: labels scale down from the nearest larger one, which keeps them crisp.
constexpr float kBakedSizes[] = {16.0f, 32.0f, 64.0f};

// Latin with its supplement, dashes, quotes, the bullet and the ellipsis, and the euro sign.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};

ImU32 Pack(const Color& c) {
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)));
}

Color Tint(const Color& c, const Color& by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

std::string Sibling(const std::string& regular, const char* suffix) {
    const std::size_t dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return {};
    return regular.substr(0, dot) + suffix + ".ttf";
}

// One piece of a laid-out line: text of one look, measured.
struct Piece {
    std::string_view text;
    ImFont* font;
    float pixels;
    Color color;
    float width;
    std::string_view sprite;  // a picture in place of text
};

// Light labels stand out over the scene by a soft dark shadow just below them.
constexpr Color kTextShadow{0.08f, 0.1f, 0.18f, 0.6f};
float ShadowDrop(float pixels) { return std::max(1.0f, pixels * 0.07f); }

// Moves the vertices from `first` on: scaled about `centre`, then shifted.
void MoveVertices(ImDrawList* list, int first, ImVec2 centre, ImVec2 scale, ImVec2 shift) {
    for (int i = first; i < list->VtxBuffer.Size; ++i) {
        ImVec2& pos = list->VtxBuffer[i].pos;
        pos = ImVec2(centre.x + (pos.x - centre.x) * scale.x + shift.x,
                     centre.y + (pos.y - centre.y) * scale.y + shift.y);
    }
}

struct Line {
    std::vector<Piece> pieces;
    float width = 0;    // up to the end of its last word, trailing blanks left out
    float advance = 0;  // including them, where the next word would start
    float height = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasUi(const GameObject& object) {
    return object.GetComponent<ui::Text>() || object.GetComponent<ui::Image>() ||
           object.GetComponent<ui::RectTransform>();
}

// The top of a branch of interface elements that no canvas holds: it stands in the world on its own.
bool IsLooseRoot(const GameObject& object) {
    if (!object.GetComponent<ui::Text>() && !object.GetComponent<ui::Image>()) return false;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject* above = t->gameObject();
        if (above->GetComponent<ui::Canvas>()) return false;
        if (above != &object && HasUi(*above)) return false;
    }
    return true;
}

// Layout coordinates of world elements may lie anywhere: nothing is culled while they are laid out.
constexpr float kUnclipped = 1e9f;

}  // namespace

struct UiRenderer::Frame {
    ImDrawList* list;
    float scale;
    int width;
    int height;
    Vector2 pointer;  // screen pixels
    // Laying out in a world element's own plane, y down from its origin, instead of on the screen.
    bool inWorld = false;

    ImVec2 ToScreen(float x, float y) const {
        return ImVec2(x * scale, (inWorld ? 0.0f : float(height)) - y * scale);
    }
};

UiRenderer::UiRenderer(const std::string& fontFile) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no settings file: the interface is the game's, not a tool window
    io.LogFilename = nullptr;

    const std::string files[kFaces] = {fontFile, Sibling(fontFile, "-Bold"), Sibling(fontFile, "-Oblique")};
    for (int face = 0; face < kFaces; ++face) {
        std::error_code ec;
        if (files[face].empty() || !std::filesystem::is_regular_file(files[face], ec)) continue;
        for (float size : kBakedSizes) {
            ImFontConfig config;
            config.OversampleH = size < 40.0f ? 2 : 1;
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(files[face].c_str(), size, &config, kGlyphRanges))
                fonts_[face].push_back(font);
        }
    }
    if (fonts_[kRegular].empty()) {
        Log::Warning("Interface font {} cannot be read; labels use the built-in font", fontFile);
        fonts_[kRegular].push_back(io.Fonts->AddFontDefault());
        fallbackFont_ = true;
    }
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (previous) ImGui::SetCurrentContext(previous);
}

UiRenderer::~UiRenderer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

ImFont* UiRenderer::FontFor(float pixels, Face face) const {
    const std::vector<ImFont*>& fonts = fonts_[face].empty() ? fonts_[kRegular] : fonts_[face];
    for (ImFont* font : fonts)
        if (font->FontSize >= pixels) return font;
    return fonts.back();
}

void UiRenderer::Draw(int width, int height) {
    elementsDrawn_ = 0;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(std::max(1, width)), float(std::max(1, height)));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    Frame frame{ImGui::GetBackgroundDrawList(),
                1.0f,
                width,
                height,
                {Input::mousePosition().x, Input::mousePosition().y}};
    if (Runtime::Exists()) {
        // Root canvases only: a canvas inside another is drawn as part of it. World-space canvases and loose
        // elements belong to the scene, under the screen canvases; those lie over it, lowest sorting order
        // first, as the event system sees them.
        std::vector<ui::Canvas*> canvases;
        std::vector<GameObject*> inWorld;
        const Camera* camera = Camera::main();
        for (GameObject* object : Runtime::Current().AllObjects()) {
            if (!object->activeInHierarchy()) continue;
            auto* canvas = object->GetComponent<ui::Canvas>();
            if (!canvas) {
                if (camera && IsLooseRoot(*object)) inWorld.push_back(object);
                continue;
            }
            if (!canvas->isActiveAndEnabled()) continue;
            const Transform* parent = object->transform()->parent();
            if (parent && parent->gameObject()->GetComponentInParent<ui::Canvas>()) continue;
            if (canvas->renderMode != ui::RenderMode::WorldSpace)
                canvases.push_back(canvas);
            else if (camera)
                inWorld.push_back(object);
        }
        if (!inWorld.empty()) {
            const WorldView view(*camera, width, height);
            auto depth = [&](GameObject* o) {
                return Vector3::Dot(o->transform()->position() - view.eye(), view.forward());
            };
            std::stable_sort(inWorld.begin(), inWorld.end(),
                             [&](GameObject* a, GameObject* b) { return depth(a) > depth(b); });
            for (GameObject* object : inWorld) DrawInWorld(frame, view, *object);
        }
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        for (ui::Canvas* canvas : canvases) {
            frame.scale = canvas->scaleFactor();
            DrawNode(frame, *canvas->gameObject(), canvas->rootRect(), Branch{1.0f, true}, true);
        }
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::DrawInWorld(Frame& frame, const WorldView& view, GameObject& root) {
    // The root's rect in its own units around its origin: a rect transform's size about its pivot, or a
    // default one's. A loose element's units are small, so its sizes read as they would on a canvas.
    const auto* shape = root.GetComponent<ui::RectTransform>();
    const Vector2 size = shape ? shape->sizeDelta : Vector2{100, 100};
    const Vector2 pivot = shape ? shape->pivot : Vector2{0.5f, 0.5f};
    const Rect rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    glm::mat4 toWorld = WorldView::ObjectToWorld(root.transform());
    if (!root.GetComponent<ui::Canvas>()) toWorld = glm::scale(toWorld, glm::vec3(kLooseWorldUnits));
    const glm::mat4 toClip = view.worldToClip() * toWorld;

    // Wholly in front of the camera, or not at all.
    for (const Vector2 corner : {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()},
                                 Vector2{rect.xMin(), rect.yMax()}, Vector2{rect.xMax(), rect.yMax()}}) {
        const glm::vec4 world = toWorld * glm::vec4(corner.x, corner.y, 0.0f, 1.0f);
        const Vector3 offset = Vector3(world.x, world.y, world.z) - view.eye();
        if (Vector3::Dot(offset, view.forward()) < view.nearClipPlane()) return;
    }
    // Laid out at about the pixels one unit covers where it stands, so glyphs come from a fitting size.
    const glm::vec2 centre = view.ClipToPixels(toClip * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const float across = glm::length(view.ClipToPixels(toClip * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) - centre);
    const float down = glm::length(view.ClipToPixels(toClip * glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) - centre);
    if (!std::isfinite(across) || !std::isfinite(down)) return;
    const float scale = std::clamp(std::max(across, down), 0.25f, 64.0f);

    ImDrawList* list = frame.list;
    const int firstVertex = list->VtxBuffer.Size;
    const int firstCommand = list->CmdBuffer.Size - 1;
    const ImVec2 clipMin = list->GetClipRectMin();
    const ImVec2 clipMax = list->GetClipRectMax();
    list->PushClipRect(ImVec2(-kUnclipped, -kUnclipped), ImVec2(kUnclipped, kUnclipped), false);
    Frame flat = frame;
    flat.scale = scale;
    flat.inWorld = true;
    DrawNode(flat, root, rect, Branch{1.0f, true}, true);

    ImVec2 inkMin(FLT_MAX, FLT_MAX), inkMax(-FLT_MAX, -FLT_MAX);
    for (int i = firstVertex; i < list->VtxBuffer.Size; ++i) {
        ImVec2& pos = list->VtxBuffer[i].pos;
        glm::vec4 clip = toClip * glm::vec4(pos.x / scale, -pos.y / scale, 0.0f, 1.0f);
        clip.w = std::max(clip.w, 1e-4f);  // ink overflowing its rect may reach behind the camera
        const glm::vec2 pixel = view.ClipToPixels(clip);
        pos = ImVec2(pixel.x, pixel.y);
        inkMin = ImVec2(std::min(inkMin.x, pos.x), std::min(inkMin.y, pos.y));
        inkMax = ImVec2(std::max(inkMax.x, pos.x), std::max(inkMax.y, pos.y));
    }
    // A label whose anchor is on screen is kept wholly inside the safe area (a coin rising past the top
    // stays readable); one whose anchor is off screen goes with it.
    const Rect safe = Screen::safeArea();
    const float left = safe.x, right = safe.x + safe.width;
    const float top = float(frame.height) - (safe.y + safe.height), bottom = float(frame.height) - safe.y;
    if (inkMin.x <= inkMax.x && centre.x >= left && centre.x <= right && centre.y >= top &&
        centre.y <= bottom) {
        auto into = [](float low, float high, float from, float to) {
            if (high - low > to - from) return 0.0f;  // wider than the screen: left as it is
            return low < from ? from - low : high > to ? to - high : 0.0f;
        };
        const ImVec2 shift(into(inkMin.x, inkMax.x, left, right), into(inkMin.y, inkMax.y, top, bottom));
        if (shift.x != 0.0f || shift.y != 0.0f) MoveVertices(list, firstVertex, {0, 0}, {1, 1}, shift);
    }
    const ImVec4 screen(clipMin.x, clipMin.y, clipMax.x, clipMax.y);
    for (int c = std::max(0, firstCommand); c < list->CmdBuffer.Size; ++c)
        if (list->CmdBuffer[c].ClipRect.x == -kUnclipped) list->CmdBuffer[c].ClipRect = screen;
    list->PopClipRect();
}

void UiRenderer::DrawNode(Frame& frame, GameObject& object, const Rect& parent, Branch branch, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    // The root canvas covers the screen whatever its own rect transform says.
    Rect rect = parent;
    if (!isRoot)
        if (auto* transform = object.GetComponent<ui::RectTransform>()) rect = transform->Place(parent);
    if (auto* group = object.GetComponent<ui::CanvasGroup>(); group && group->isActiveAndEnabled()) {
        branch.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        branch.interactable = branch.interactable && group->interactable;
    }

    const int firstVertex = frame.list->VtxBuffer.Size;
    bool pressed = false;
    for (const auto& component : object.components()) {
        if (!component->IsAlive()) continue;
        if (auto* image = dynamic_cast<ui::Image*>(component.get()); image && image->isActiveAndEnabled())
            pressed |= DrawImage(frame, object, rect, branch);
        else if (auto* text = dynamic_cast<ui::Text*>(component.get()); text && text->isActiveAndEnabled())
            DrawText(frame, *text, rect, branch);
    }
    for (Transform* child : object.transform()->children())
        DrawNode(frame, *child->gameObject(), rect, branch, false);

    // A punch or a squash of the element's scale grows its whole branch about its pivot; a pressed button
    // sinks with everything on it. The root canvas is never scaled.
    const Vector3 localScale = isRoot ? Vector3::one : object.transform()->localScale();
    const float sink = pressed ? UiShapes::ButtonPress(rect.height * frame.scale) : 0.0f;
    if (localScale.x == 1.0f && localScale.y == 1.0f && sink == 0.0f) return;
    const auto* placed = object.GetComponent<ui::RectTransform>();
    const Vector2 pivot = placed ? placed->pivot : Vector2{0.5f, 0.5f};
    const ImVec2 centre =
        frame.ToScreen(rect.xMin() + rect.width * pivot.x, rect.yMin() + rect.height * pivot.y);
    MoveVertices(frame.list, firstVertex, centre, ImVec2(localScale.x, localScale.y), ImVec2(0.0f, sink));
}

bool UiRenderer::Pressed(const ui::Button& button, const Rect& rect, const Frame& frame) {
    // Pressed while the event system's current press belongs to this button and the pointer is still on it.
    const ui::EventSystem* events = ui::EventSystem::current();
    if (frame.inWorld || !events || !events->pressed() || !Input::GetMouseButton(0)) return false;
    if (events->pressed()->GetComponentInParent<ui::Button>() != &button) return false;
    return rect.Contains({frame.pointer.x / frame.scale, frame.pointer.y / frame.scale});
}

bool UiRenderer::DrawImage(Frame& frame, GameObject& object, const Rect& rect, const Branch& branch) {
    const auto* image = object.GetComponent<ui::Image>();
    Color color = image->color;
    bool pressed = false;
    const bool shaped = UiShapes::Known(image->sprite);
    if (const auto* button = object.GetComponent<ui::Button>(); button && button->transition) {
        const bool usable = button->interactable && branch.interactable && button->isActiveAndEnabled();
        pressed = usable && Pressed(*button, rect, frame);
        // A shaped button shows what it cannot do by losing its colour, and a press by sinking; a plain
        // one by its tints.
        if (!usable)
            color = shaped ? UiShapes::Desaturated(color) : Tint(color, kDisabledTint);
        else if (pressed && !shaped)
            color = Tint(color, kPressedTint);
    }
    color.a *= branch.alpha;
    const float fill =
        image->type == ui::ImageType::Filled ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f || color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return false;
    const ImVec2 topLeft = frame.ToScreen(rect.xMin(), rect.yMax());
    const ImVec2 bottomRight = frame.ToScreen(rect.xMax(), rect.yMin());
    const std::string_view sprite = image->sprite;
    if (sprite == UiShapes::kButton)
        UiShapes::Button(frame.list, topLeft, bottomRight, color, pressed);
    else if (sprite == UiShapes::kPill)
        UiShapes::Pill(frame.list, topLeft, bottomRight, color, fill);
    else if (sprite == UiShapes::kCoin)
        UiShapes::Coin(frame.list, topLeft, bottomRight, color);
    else if (sprite == UiShapes::kRounded)
        UiShapes::Rounded(frame.list, topLeft,
                          ImVec2(topLeft.x + (bottomRight.x - topLeft.x) * fill, bottomRight.y), color);
    else if (sprite.empty() ||
             !UiSprites::Draw(frame.list, image->sprite, topLeft,
                              ImVec2(topLeft.x + (bottomRight.x - topLeft.x) * fill, bottomRight.y), Pack(color)))
        frame.list->AddRectFilled(
            topLeft, ImVec2(topLeft.x + (bottomRight.x - topLeft.x) * fill, bottomRight.y), Pack(color));
    ++elementsDrawn_;
    return pressed && sprite == UiShapes::kButton;
}

void UiRenderer::DrawText(Frame& frame, const ui::Text& label, const Rect& rect, const Branch& branch) {
    if (label.text().empty() || rect.width <= 0.0f || branch.alpha <= 0.0f) return;
    RichText::Style base;
    base.color = label.color;
    base.size = float(label.fontSize);
    const std::vector<RichText::Run> runs = RichText::Parse(label.text(), base, label.richText);
    const float boxWidth = rect.width * frame.scale;
    const float boxHeight = rect.height * frame.scale;

    // Words wrap at blanks inside the box; a newline always breaks; a word wider than the box overflows.
    std::vector<Line> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    for (const RichText::Run& run : runs) {
        const float pixels = std::max(1.0f, run.style.size * frame.scale);
        // One bold face for the whole interface; markup can still slant it.
        ImFont* font = FontFor(pixels, run.style.italic ? kOblique : kBold);
        Color color = run.style.color;
        color.a *= branch.alpha;
        if (!run.style.sprite.empty()) {
            // A picture a shade smaller than the text's height, with a thin gap after it.
            const float width = pixels * 1.08f;
            if (!lines.back().pieces.empty() && lines.back().advance + width > boxWidth + 0.5f) newLine();
            Line& line = lines.back();
            line.pieces.push_back({{}, font, pixels, color, width, run.style.sprite});
            line.width = line.advance + width;
            line.advance += width;
            line.height = std::max(line.height, pixels);
            continue;
        }
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                lines.back().height = std::max(lines.back().height, pixels);
                newLine();
                rest.remove_prefix(1);
                continue;
            }
            // A word with the blanks after it.
            std::size_t wordEnd = 0;
            while (wordEnd < rest.size() && !IsBlank(rest[wordEnd]) && rest[wordEnd] != '\n') ++wordEnd;
            std::size_t end = wordEnd;
            while (end < rest.size() && IsBlank(rest[end])) ++end;
            const std::string_view word = rest.substr(0, wordEnd);
            const std::string_view withBlanks = rest.substr(0, end);
            rest.remove_prefix(end);

            const float wordWidth =
                font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, word.data(), word.data() + word.size()).x;
            const float fullWidth = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, withBlanks.data(),
                                                        withBlanks.data() + withBlanks.size())
                                        .x;
            if (!lines.back().pieces.empty() && lines.back().advance + wordWidth > boxWidth + 0.5f) newLine();
            Line& line = lines.back();
            if (line.pieces.empty() && word.empty()) continue;  // blanks at the start of a wrapped line
            line.pieces.push_back({withBlanks, font, pixels, color, fullWidth, {}});
            if (!word.empty()) line.width = line.advance + wordWidth;
            line.advance += fullWidth;
            line.height = std::max(line.height, pixels);
        }
    }
    float total = 0;
    for (Line& line : lines) {
        if (line.height <= 0.0f) line.height = std::max(1.0f, base.size * frame.scale);
        total += line.height;
    }

    using A = ui::TextAnchor;
    const A a = label.alignment;
    const int column = (a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft)      ? 0
                       : (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight) ? 2
                                                                                           : 1;
    const int row = (a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight)   ? 0
                    : (a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight) ? 2
                                                                                       : 1;
    const ImVec2 topLeft = frame.ToScreen(rect.xMin(), rect.yMax());
    float y = topLeft.y + (boxHeight - total) * 0.5f * float(row);
    for (const Line& line : lines) {
        float x = topLeft.x + (boxWidth - line.width) * 0.5f * float(column);
        for (const Piece& piece : line.pieces) {
            // Pieces of one line share its bottom, so a bigger run does not push the smaller ones up.
            const ImVec2 at(x, y + line.height - piece.pixels);
            if (!piece.sprite.empty()) {
                const float inset = piece.pixels * 0.1f;
                if (piece.sprite == "coin" || piece.sprite == UiShapes::kCoin)
                    UiShapes::Coin(frame.list, ImVec2(at.x + inset * 0.5f, at.y + inset),
                                   ImVec2(at.x + piece.width - inset * 0.5f, at.y + piece.pixels - inset),
                                   Color{1, 1, 1, piece.color.a});
                x += piece.width;
                continue;
            }
            // Dark ink on a light panel needs no shadow; light ink over the scene does.
            if (0.3f * piece.color.r + 0.59f * piece.color.g + 0.11f * piece.color.b > 0.5f) {
                Color shadow = kTextShadow;
                shadow.a *= piece.color.a;
                const float drop = ShadowDrop(piece.pixels);
                frame.list->AddText(piece.font, piece.pixels, ImVec2(at.x, at.y + drop), Pack(shadow),
                                    piece.text.data(), piece.text.data() + piece.text.size());
            }
            frame.list->AddText(piece.font, piece.pixels, at, Pack(piece.color), piece.text.data(),
                                piece.text.data() + piece.text.size());
            x += piece.width;
        }
        y += line.height;
    }
    ++elementsDrawn_;
}

}  // namespace engine::sdl_gl
