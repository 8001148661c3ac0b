// What one drawn frame costs at the phone's 540 × 960 in the window, on a scene shaped like level 1 in the
// middle of its build: a house of a dozen elements, one of them revealed halfway behind the clip plane,
// a crew on their zones with their level labels and income pop-ups standing in the world, and the interface
// with coins, the progress bar and the shop. Run it with a display
// (xvfb-run -a window_bench under Mesa's software GL); CREWBUILD_BENCH_SCREENSHOT=FILE.png keeps the last
// frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl_gl/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct Level {
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<std::unique_ptr<engine::Material>> materials;

    engine::Material* Paint(const Color& c) {
        materials.push_back(std::make_unique<engine::Material>());
        materials.back()->SetColor(c);
        return materials.back().get();
    }
    engine::MeshRenderer* Box(const Vector3& at, const Vector3& size, engine::Material* m) {
        meshes.push_back(engine::Mesh::Box(size));
        GameObject* object = GameObject::Create("Element");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(meshes.back().get());
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({m});
        return renderer;
    }
};

GameObject* Element(GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* e = GameObject::Create("UI", parent->transform());
    auto* rect = e->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return e;
}

void Label(GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size, const char* text) {
    Element(parent, anchor, at, size)->AddComponent<engine::ui::Text>()->SetText(text);
}

void WorldLabel(const Vector3& at, const char* text, int fontSize) {
    GameObject* object = GameObject::Create("Label");
    object->transform()->SetPosition(at);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
}

void BuildLevel(Level& level) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPositionAndRotation({0, 15, -15}, engine::Quaternion::Euler(38, 0, 0));
    camera->AddComponent<engine::Camera>();

    level.Box({0, -0.25f, 2}, {30, 0.5f, 30}, level.Paint({0.45f, 0.7f, 0.35f}));  // the yard
    engine::Material* concrete = level.Paint({0.62f, 0.63f, 0.66f});
    engine::Material* sand = level.Paint({0.91f, 0.78f, 0.55f});
    engine::Material* roof = level.Paint({0.45f, 0.27f, 0.18f});
    level.Box({0, 0.2f, 0}, {7, 0.4f, 6}, concrete);
    level.Box({0, 1.4f, 0}, {6, 2, 5}, sand);
    level.Box({0, 2.3f, -3.1f}, {2.6f, 0.2f, 1.2f}, level.Paint({0.85f, 0.2f, 0.18f}));
    // Floor 2 is being built: revealed from the bottom up to half its height.
    engine::MeshRenderer* building = level.Box({0, 3.4f, 0}, {6, 2, 5}, sand);
    building->materials()[0]->EnableKeyword("CLIP_PLANE");
    engine::Shader::SetGlobalVector("_SectionPoint", {0, 3.4f, 0, 0});
    engine::Shader::SetGlobalVector("_SectionPlane", {0, 1, 0, 0});
    level.Box({0, 5.4f, 0}, {6, 2, 5}, sand)->gameObject()->SetActive(false);
    level.Box({0, 6.6f, 0}, {6.4f, 0.4f, 5.4f}, roof)->gameObject()->SetActive(false);

    // The crew: four workers on their zones in front of the house, two on the bench.
    engine::Material* zone = level.Paint({0.95f, 0.85f, 0.3f});
    engine::Material* overalls = level.Paint({0.2f, 0.45f, 0.85f});
    engine::Material* skin = level.Paint({0.96f, 0.8f, 0.65f});
    for (int i = 0; i < 6; ++i) {
        const bool onZone = i < 4;
        const Vector3 at =
            onZone ? Vector3(-4.5f + 3.0f * float(i), 0, -5) : Vector3(-1.5f + 3.0f * float(i - 4), 0, -9);
        if (onZone) level.Box(at + Vector3(0, 0.03f, 0), {1.6f, 0.06f, 1.6f}, zone);
        level.Box(at + Vector3(0, 0.6f, 0), {0.7f, 1.2f, 0.5f}, overalls);
        level.Box(at + Vector3(0, 1.45f, 0), {0.5f, 0.5f, 0.5f}, skin);
        // Labels the way the worker template makes them: a text on a plain object, no canvas above it.
        WorldLabel(at + Vector3(0, 2.0f, 0), "1", 40);
        if (onZone && i % 2 == 0) WorldLabel(at + Vector3(0, 6.5f, 0), "+12", 32);
    }

    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
    GameObject* coins = Element(root, {0, 1}, {200, -80}, {340, 100});
    coins->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.35f};
    Label(coins, {0.5f, 0.5f}, {0, 0}, {320, 90}, "12,480");
    GameObject* bar = Element(root, {0.5f, 1}, {0, -200}, {800, 56});
    bar->AddComponent<engine::ui::Image>()->color = {0.15f, 0.15f, 0.2f, 0.8f};
    auto* fill = Element(bar, {0.5f, 0.5f}, {0, 0}, {780, 40})->AddComponent<engine::ui::Image>();
    fill->color = {0.35f, 0.85f, 0.3f, 1};
    fill->fillAmount = 0.45f;
    Label(root, {0.5f, 1}, {0, -270}, {400, 70}, "Level 1");
    const char* names[] = {"Hire", "Speed", "Spot"};
    const char* prices[] = {"150", "320", "1,200"};
    for (int i = 0; i < 3; ++i) {
        GameObject* button = Element(root, {0.5f, 0}, {-340.0f + 340.0f * float(i), 170}, {300, 200});
        button->AddComponent<engine::ui::Image>()->color = {1.0f, 0.76f, 0.2f, 1};
        button->AddComponent<engine::ui::Button>()->interactable = i != 2;
        Label(button, {0.5f, 0.5f}, {0, 40}, {280, 80}, names[i]);
        Label(button, {0.5f, 0.5f}, {0, -45}, {280, 70}, prices[i]);
    }
}

void BM_WindowFrame540x960(benchmark::State& state) {
    engine::Runtime runtime;
    engine::sdl_gl::WindowBackend::Options options;
    options.window.width = 540;
    options.window.height = 960;
    options.window.vsync = false;
    std::string error;
    auto backend = engine::sdl_gl::WindowBackend::Open(options, error);
    if (!backend) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    backend->Attach(runtime);
    Level level;
    BuildLevel(level);
    runtime.Step();  // uploads and compiles outside the measurement
    for (auto _ : state) runtime.Step();
    state.counters["draw_calls"] = backend->scene().drawCalls();
    state.counters["ui_elements"] = backend->ui().elementsDrawn();
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    if (const char* file = std::getenv("CREWBUILD_BENCH_SCREENSHOT")) {
        if (!backend->SaveScreenshot(file, error)) state.SkipWithError(error.c_str());
    }
    backend->Detach();
}
BENCHMARK(BM_WindowFrame540x960)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
