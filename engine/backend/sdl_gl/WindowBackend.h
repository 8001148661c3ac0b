// The window backend as the executable uses it: the window, the offscreen frame, the scene renderer and the
// interface renderer, plugged into the runtime's render phase. The frame loop calls BeginFrame before each
// step for the window's events and the frame's real duration, paced by vsync and the target frame rate.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl_gl/FrameImage.h"
#include "engine/backend/sdl_gl/FrameTarget.h"
#include "engine/backend/sdl_gl/GizmoRenderer.h"
#include "engine/backend/sdl_gl/SceneRenderer.h"
#include "engine/backend/sdl_gl/UiRenderer.h"
#include "engine/backend/sdl_gl/Window.h"

namespace engine {
class Runtime;
}

namespace engine::sdl_gl {

class WindowBackend {
public:
    struct Options {
        Window::Options window;
        std::string fontFile;  // empty: DejaVu Sans, from fonts-dejavu-core
    };
    // Without vsync and without a target frame rate, frames are held to this rate to spare the machine.
    static constexpr int kFallbackFrameRate = 60;

    // Null with the reason in error when no window can be opened.
    static std::unique_ptr<WindowBackend> Open(const Options& options, std::string& error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Draws into the runtime's render phase from now on; Detach (or the runtime's end) stops it.
    void Attach(Runtime& runtime);
    void Detach();

    // Waits out the frame-rate cap, hands the window's events to the engine and returns the real time since
    // the previous frame began; nothing while the window is minimised (the game is paused then, and the
    // loop should not step).
    std::optional<float> BeginFrame();

    // Draws the scene and the interface into the offscreen frame and shows it (the render phase does this).
    void Render();
    // The last frame drawn, as a PNG; false with the reason when nothing was drawn or it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    FrameImage Capture() const { return target_->Read(); }

    Window& window() { return *window_; }
    SceneRenderer& scene() { return *scene_; }
    UiRenderer& ui() { return *ui_; }
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // The frame-rate cap in effect now (0: none beyond vsync).
    int frameRateCap() const;

private:
    WindowBackend() = default;

    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<GizmoRenderer> gizmos_;
    std::unique_ptr<UiRenderer> ui_;
    Runtime* runtime_ = nullptr;
    std::uint64_t hook_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace engine::sdl_gl
