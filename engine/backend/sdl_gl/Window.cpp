// SDL2 start-up, the GL context through libepoxy and the translation of SDL's events into the engine's.
#include "engine/backend/sdl_gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine::sdl_gl {

namespace {

// SDL's video starts with the first window and stays up until the process ends: shutting it down closes the
// display, and with it the GL driver, whose leftovers would then read as leaks of ours.
bool g_videoStarted = false;

}  // namespace

// Steps build on each other: hints, SDL's video, GL attributes, window, context, version check.
// Each failure fills error and returns null. Once the Window object exists, its destructor
// releases whatever was already created, while SDL's video stays up for a later attempt.
std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    // The executable handles SIGINT and SIGTERM itself; touches are read as touches, not as a mouse.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Off in both directions, otherwise one touch would also arrive as a mouse press and one click
    // as a finger, and the pointer would be fed twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Leaves desktop compositing running while the window is open.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // With no Wayland session there is only X to try; probing Wayland would just print its complaint.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A hint set this way yields to the SDL_VIDEODRIVER environment variable, so a driver asked
    // for by name still wins. It has to precede SDL_Init, which picks the driver.
    if (!(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!g_videoStarted) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            // Undoes a partial start, so the next call to Open can begin afresh.
            SDL_Quit();
            return nullptr;
        }
        // Without a reachable display SDL falls back to drawing offscreen, which nobody would see; only a
        // player (or a test) who asks for such a driver by name gets one.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
            const char* display = std::getenv("DISPLAY");
            error = std::string("no display could be opened (DISPLAY=") + (display ? display : "") + ")";
            SDL_Quit();
            return nullptr;
        }
        // Set only after both checks have passed; a failed start is therefore tried again in full
        // by the next Open.
        g_videoStarted = true;
    }
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<Window> window(new Window());

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame is drawn offscreen, with its own depth
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Both the version query below and the glGetString calls further down need a current context.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // epoxy reports ten times the major version plus the minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers less than version 3.3";
        return nullptr;
    }
    // True only if vsync was wanted and the driver accepted it. WindowBackend relies on this: with
    // no target frame rate set, false makes it pace frames by its own fallback cap instead of
    // waiting on the swap.
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // Gives Screen its resolution before the first event arrives, and fills in the pixel size that
    // the description prints.
    window->UpdateDrawableSize();
    window->description_ =
        fmt::format("{}x{} ({}x{} pixels, {}), {} {}, vsync {}", options.width, options.height,
                    window->drawableWidth_, window->drawableHeight_, SDL_GetCurrentVideoDriver(),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)), window->vsync_ ? "on" : "off");
    return window;
}

// The context goes before the window it was made for. Either may be null when Open gave up
// halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

// The size is in pixels, which on a dense display exceeds the window units that mouse events use.
// FeedPointer scales by these fields, so each size change has to come through here.
void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::SetResolution(drawableWidth_, drawableHeight_);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

// Expects window units, with y counted downward. The converted position is remembered so that
// Pause can release the pointer exactly where it last was.
void Window::FeedPointer(float windowX, float windowY, bool pressed) {
    // Window units from the top-left corner to drawable pixels from the bottom-left, as the engine counts.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // At least 1, so a window reporting no size cannot cause a division by zero.
    const float sx = float(drawableWidth_) / float(std::max(1, w));
    const float sy = float(drawableHeight_) / float(std::max(1, h));
    lastX_ = windowX * sx;
    // The added 1 flips whole rows and keeps the result on the screen. With 960 units shown as
    // 1920 pixels, row 0 becomes 1918 and row 959 becomes 0; without it the top row would land on
    // 1920, one past the last pixel.
    lastY_ = float(drawableHeight_) - (windowY + 1.0f) * sy;
    Input::FeedPointer(lastX_, lastY_, pressed);
}

// Losing focus and being minimised often come together; the early return makes the runtime hear of
// one pause only. Releases are fed before the runtime is notified.
void Window::Pause() {
    if (paused_) return;
    paused_ = true;
    // Whatever was held when the game went away is let go, so no drag or key sticks on return.
    if (mouseHeld_ || finger_) Input::FeedPointer(lastX_, lastY_, false);
    mouseHeld_ = false;
    finger_.reset();
    // The engine gets a release for each key still down, because the real key-up may go to another
    // window.
    for (Key key : keysHeld_) Input::FeedKey(key, false);
    keysHeld_.clear();
    if (Runtime::Exists()) Runtime::Current().NotifyPause(true);
}

// Gaining focus is not enough while the window is still minimised; the restore event clears that
// flag first and then calls this.
void Window::Resume() {
    if (!paused_ || minimized_) return;
    paused_ = false;
    if (Runtime::Exists()) Runtime::Current().NotifyPause(false);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (Runtime::Exists()) Runtime::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can raise both events; handling it twice merely sets the same size
                // again.
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Pause();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    Pause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Must be cleared before Resume, which refuses to act while it is set. The
                    // size is refreshed in between, so the game wakes to the right resolution.
                    minimized_ = false;
                    UpdateDrawableSize();
                    Resume();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Resume();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (Runtime::Exists()) Runtime::Current().RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are skipped here too, as the finger
            // cases already handle those.
            if (!feedsPointer_ || event.button.which == SDL_TOUCH_MOUSEID ||
                event.button.button != SDL_BUTTON_LEFT)
                break;
            if (finger_) break;  // a finger already is the pointer
            mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
            FeedPointer(float(event.button.x), float(event.button.y), mouseHeld_);
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only during a drag; a hovering mouse feeds nothing.
            if (feedsPointer_ && mouseHeld_ && event.motion.which != SDL_TOUCH_MOUSEID)
                FeedPointer(float(event.motion.x), float(event.motion.y), true);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse and finger exclude each other: whichever went down first stays the pointer
            // until it is released.
            if (!feedsPointer_ || mouseHeld_) break;
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            // The first finger down claims the pointer. If finger 7 holds it, finger 8 is ignored,
            // and stays ignored after 7 lifts until it touches down anew, because an empty finger_
            // matches no id.
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = id;
            if (finger_ != id) break;  // other fingers are not the pointer
            int w = 1, h = 1;
            SDL_GetWindowSize(window_, &w, &h);
            const bool pressed = event.type != SDL_FINGERUP;
            // SDL gives touch positions as shares of the window, so they are first turned into
            // window units: 0.5 across 540 units is 270.
            FeedPointer(event.tfinger.x * float(w), event.tfinger.y * float(h), pressed);
            // Forgotten only after the release has been fed, which leaves the pointer free for the
            // next touch.
            if (!pressed) finger_.reset();
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key feeds a single press.
            if (event.key.repeat) break;
            // Uses the key's symbol rather than its position, so letters follow the player's
            // keyboard layout.
            const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
            if (!key) break;
            const bool pressed = event.type == SDL_KEYDOWN;
            // Kept in step with what Input was told, so Pause knows which keys to release.
            if (pressed)
                keysHeld_.insert(*key);
            else
                keysHeld_.erase(*key);
            Input::FeedKey(*key, pressed);
            break;
        }
        default:
            break;
    }
}

// The three ranges work by offset and need Key to list its letters, digits and function keys in
// the same unbroken order as SDL: SDLK_c lies 2 past SDLK_a and gives the key 2 past Key::A.
std::optional<Key> Window::KeyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        // Both enter keys give the same Key, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        // Handle drops keys without a counterpart, so they never reach Input.
        default:
            return std::nullopt;
    }
}

}  // namespace engine::sdl_gl
