// The game's window: an SDL2 window with an OpenGL 3.3 core context and vsync. Its events become the
// engine's: the left mouse button or the first finger is the pointer, keys are keys, the drawable size is
// the screen, losing focus or being minimised pauses the game and coming back resumes it, closing it quits.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/input/Key.h"

struct SDL_Window;
union SDL_Event;

namespace engine::sdl_gl {

class Window {
public:
    struct Options {
        int width = 540;  // in window units; the drawable may hold more pixels on a dense display
        int height = 960;
        std::string title = "crewbuild";
        bool hidden = false;  // for tests: draw without showing anything
        bool vsync = true;
    };

    // Null with the reason in error when there is no display or no GL 3.3 core context to be had.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting event to the engine (see the class comment). Pointer and key events reach
    // Input's queue, so they count from the next frame; pause and quit go to the current runtime at once.
    void PumpEvents();
    void Handle(const SDL_Event& event);
    void Swap();

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool minimized() const { return minimized_; }
    bool paused() const { return paused_; }
    bool vsync() const { return vsync_; }
    // Size, driver and vsync, for the log.
    const std::string& description() const { return description_; }
    // While a script plays the pointer, the window's own pointer stays out of it.
    void SetFeedsPointer(bool feeds) { feedsPointer_ = feeds; }
    SDL_Window* handle() const { return window_; }

    static std::optional<Key> KeyFromSdl(int keycode);

private:
    Window() = default;
    void UpdateDrawableSize();
    void Pause();
    void Resume();
    void FeedPointer(float windowX, float windowY, bool pressed);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool vsync_ = false;
    bool minimized_ = false;
    bool paused_ = false;
    bool feedsPointer_ = true;
    bool mouseHeld_ = false;
    std::optional<long long> finger_;    // the finger that is the pointer
    float lastX_ = 0.0f, lastY_ = 0.0f;  // last pointer position fed, engine pixels
    std::set<Key> keysHeld_;
    std::string description_;
};

}  // namespace engine::sdl_gl
