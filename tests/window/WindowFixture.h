// A hidden game window over a fresh runtime, for the tests that draw: build a scene, step one frame, read
// the pixels back. Also the small scene builders those tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl_gl/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine::sdl_gl {

// Builds a fresh runtime and window for each test, with helpers that add objects to the scene.
// Components hold raw pointers to meshes and materials, so the fixture owns both and outlives
// every renderer using them.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        // Screen is reached through static calls, so it is reset before and after each test to
        // keep one test's size out of the next.
        Screen::Reset();
        Runtime::Options options;
        options.seeded = true;
        runtime_ = std::make_unique<Runtime>(options);
        WindowBackend::Options open;
        open.window.width = kWidth;
        open.window.height = kHeight;
        open.window.hidden = true;
        open.window.vsync = false;
        std::string error;
        backend_ = WindowBackend::Open(open, error);
        // A fatal assertion returns from SetUp at once, so Attach never runs on a null backend.
        // The test body is then skipped, but TearDown still runs.
        ASSERT_TRUE(backend_) << "no window: " << error;
        backend_->Attach(*runtime_);
    }

    void TearDown() override {
        // The order matters: the backend goes before the runtime it was attached to, and the
        // meshes and materials go after the scene objects that point at them.
        backend_.reset();
        runtime_.reset();
        meshes_.clear();
        materials_.clear();
        Screen::Reset();
    }

    // One frame of the game, drawn; its pixels.
    FrameImage Frame() {
        // The attached backend draws during Step, so the capture has to come after it.
        runtime_->Step();
        return backend_->Capture();
    }

    Camera* AddCamera(const Vector3& at, const Vector3& euler, bool orthographic = false) {
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform()->SetPositionAndRotation(at, Quaternion::Euler(euler));
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = orthographic;
        return camera;
    }

    Material* AddMaterial(const Color& color, const std::string& shader = Material::kDefaultShader) {
        materials_.push_back(std::make_unique<Material>(shader));
        // The size is read after the push, so numbering starts at "Test material 1".
        materials_.back()->SetName("Test material " + std::to_string(materials_.size()));
        materials_.back()->SetColor(color);
        return materials_.back().get();
    }

    // Takes ownership until TearDown; the returned pointer stays valid as the list grows, because
    // only the unique_ptr moves.
    Mesh* Keep(std::unique_ptr<Mesh> mesh) {
        meshes_.push_back(std::move(mesh));
        return meshes_.back().get();
    }

    MeshRenderer* AddMesh(Mesh* mesh, const Vector3& at, std::vector<Material*> materials) {
        GameObject* object = GameObject::Create("Mesh");
        object->transform()->SetPosition(at);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    MeshRenderer* AddBox(const Vector3& at, const Vector3& size, Material* material) {
        return AddMesh(Keep(Mesh::Box(size)), at, {material});
    }

    // The pixel a world point lands on through the main camera.
    static std::pair<int, int> PixelOf(const Vector3& world) {
        // Needs a main camera in the scene. The casts drop the fraction, so 270.9 becomes pixel
        // 270.
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    Color Background() const { return backend_->scene().lighting.background; }

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<WindowBackend> backend_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<Material>> materials_;
};

// Colours read back from 8-bit pixels match to about one step.
inline ::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.025f) {
    // The worst of the three colour channels decides, and alpha is not compared. The default 0.025
    // lets a channel differ by 6 of 255 levels.
    const float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace engine::sdl_gl
