// Canvas traversal with the groups' alpha, button looks from the event system's press, and word-wrapped,
// aligned label layout over runs of rich text, on Dear ImGui's background draw list.
#include "engine/backend/sdl_gl/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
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
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;    // up to the end of its last word, trailing blanks left out
    float advance = 0;  // including them, where the next word would start
    float height = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

struct UiRenderer::Frame {
    ImDrawList* list;
    float scale;
    int height;
    Vector2 pointer;  // screen pixels

    ImVec2 ToScreen(float x, float y) const { return ImVec2(x * scale, float(height) - y * scale); }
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

    Frame frame{
        ImGui::GetBackgroundDrawList(), 1.0f, height, {Input::mousePosition().x, Input::mousePosition().y}};
    if (Runtime::Exists()) {
        // Root canvases only: a canvas inside another is drawn as part of it. World-space canvases belong
        // to the scene; the others lie over it, lowest sorting order first, as the event system sees them.
        std::vector<ui::Canvas*> canvases;
        for (GameObject* object : Runtime::Current().AllObjects()) {
            if (!object->activeInHierarchy()) continue;
            auto* canvas = object->GetComponent<ui::Canvas>();
            if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode == ui::RenderMode::WorldSpace)
                continue;
            const Transform* parent = object->transform()->parent();
            if (parent && parent->gameObject()->GetComponentInParent<ui::Canvas>()) continue;
            canvases.push_back(canvas);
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

    for (const auto& component : object.components()) {
        if (!component->IsAlive()) continue;
        if (auto* image = dynamic_cast<ui::Image*>(component.get()); image && image->isActiveAndEnabled())
            DrawImage(frame, object, rect, branch);
        else if (auto* text = dynamic_cast<ui::Text*>(component.get()); text && text->isActiveAndEnabled())
            DrawText(frame, *text, rect, branch);
    }
    for (Transform* child : object.transform()->children())
        DrawNode(frame, *child->gameObject(), rect, branch, false);
}

bool UiRenderer::Pressed(const ui::Button& button, const Rect& rect, const Frame& frame) {
    // Pressed while the event system's current press belongs to this button and the pointer is still on it.
    const ui::EventSystem* events = ui::EventSystem::current();
    if (!events || !events->pressed() || !Input::GetMouseButton(0)) return false;
    if (events->pressed()->GetComponentInParent<ui::Button>() != &button) return false;
    return rect.Contains({frame.pointer.x / frame.scale, frame.pointer.y / frame.scale});
}

void UiRenderer::DrawImage(Frame& frame, GameObject& object, const Rect& rect, const Branch& branch) {
    const auto* image = object.GetComponent<ui::Image>();
    Color color = image->color;
    if (const auto* button = object.GetComponent<ui::Button>(); button && button->transition) {
        if (!button->interactable || !branch.interactable || !button->isActiveAndEnabled())
            color = Tint(color, kDisabledTint);
        else if (Pressed(*button, rect, frame))
            color = Tint(color, kPressedTint);
    }
    color.a *= branch.alpha;
    const float fill =
        image->type == ui::ImageType::Filled ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f || color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const ImVec2 topLeft = frame.ToScreen(rect.xMin(), rect.yMax());
    const ImVec2 bottomRight = frame.ToScreen(rect.xMin() + rect.width * fill, rect.yMin());
    frame.list->AddRectFilled(topLeft, bottomRight, Pack(color));
    ++elementsDrawn_;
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
        ImFont* font = FontFor(pixels, run.style.bold ? kBold : run.style.italic ? kOblique : kRegular);
        Color color = run.style.color;
        color.a *= branch.alpha;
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
            line.pieces.push_back({withBlanks, font, pixels, color, fullWidth});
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
            frame.list->AddText(piece.font, piece.pixels, ImVec2(x, y + line.height - piece.pixels),
                                Pack(piece.color), piece.text.data(), piece.text.data() + piece.text.size());
            x += piece.width;
        }
        y += line.height;
    }
    ++elementsDrawn_;
}

}  // namespace engine::sdl_gl
