// Frame pacing, the render-phase hook and the screenshot of the last frame.
#include "engine/backend/sdl_gl/WindowBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace engine::sdl_gl {

std::unique_ptr<WindowBackend> WindowBackend::Open(const Options& options, std::string& error) {
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ = Window::Open(options.window, error);
    if (!backend->window_) return nullptr;
    backend->target_ = std::make_unique<FrameTarget>();
    backend->scene_ = std::make_unique<SceneRenderer>();
    backend->gizmos_ = std::make_unique<GizmoRenderer>();
    backend->ui_ =
        std::make_unique<UiRenderer>(options.fontFile.empty() ? CREWBUILD_UI_FONT_DEFAULT : options.fontFile);
    // With a display, links open in the player's browser.
    Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    return backend;
}

WindowBackend::~WindowBackend() {
    Detach();
    Application::SetUrlOpener({});
    // GL objects go while their context still exists.
    ui_.reset();
    gizmos_.reset();
    scene_.reset();
    target_.reset();
    window_.reset();
}

void WindowBackend::Attach(Runtime& runtime) {
    Detach();
    runtime_ = &runtime;
    hook_ = runtime.AddHook(FramePhase::Render, [this] { Render(); });
    runtime.SetFramesShown(true);  // what only shows in a window runs from now on
}

void WindowBackend::Detach() {
    // A runtime that already ended took its hooks with it.
    if (runtime_ && Runtime::Exists() && &Runtime::Current() == runtime_) {
        runtime_->RemoveHook(hook_);
        runtime_->SetFramesShown(false);
    }
    runtime_ = nullptr;
    hook_ = 0;
}

int WindowBackend::frameRateCap() const {
    const int target = Application::targetFrameRate();
    if (target > 0) return target;
    return window_->vsync() ? 0 : kFallbackFrameRate;
}

std::optional<float> WindowBackend::BeginFrame() {
    using Clock = std::chrono::steady_clock;
    if (const int cap = frameRateCap(); cap > 0 && lastFrame_) {
        const auto due = *lastFrame_ + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / cap));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    window_->PumpEvents();
    if (window_->minimized()) {
        // Nothing to show and the game is paused: wait without spinning, and restart the clock on return.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        lastFrame_.reset();
        return std::nullopt;
    }
    const Clock::time_point now = Clock::now();
    const float elapsed = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : 1.0f / 60.0f;
    lastFrame_ = now;
    return elapsed;
}

void WindowBackend::Render() {
    const int width = window_->drawableWidth();
    const int height = window_->drawableHeight();
    if (width <= 0 || height <= 0) return;
    target_->Bind(width, height);
    scene_->Draw(width, height);
    gizmos_->Draw(width, height);
    ui_->Draw(width, height);
    target_->BlitToWindow();
    window_->Swap();
    ++framesDrawn_;
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    return target_->Read().SavePng(file, error);
}

}  // namespace engine::sdl_gl
