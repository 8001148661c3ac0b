// The window's events as the game hears them: the left button or the first finger is the pointer, in pixels
// from the bottom-left corner; keys map to the engine's keys; losing focus or being minimised pauses once
// and lets go of whatever was held, coming back resumes; closing the window asks the game to quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

// Keeps every pause notice in order, so a test can check both how many arrived and which way each
// went.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// The helpers fill in SDL events and hand them straight to Window::Handle, bypassing SDL's queue.
// Input is read after a Step, which turns what the window received into that frame's state.
class WindowTest : public WindowFixture {
protected:
    Window& window() { return backend_->window(); }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events are separate members of it, so the
        // coordinates must go into the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        window().Handle(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, counted from the top
    // left, not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window().Handle(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window().Handle(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        window().Handle(e);
    }
};

TEST_F(WindowTest, TheScreenIsTheDrawableArea) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    EXPECT_EQ(window().drawableWidth(), kWidth);
}

TEST_F(WindowTest, TheLeftButtonIsThePointerCountedFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts rows down from 0 at the top, so row 200 of 960 is 960 - 201 = 759 from the
    // bottom, and the last row, 959, would be 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, kHeight - 201, 0));

    Mouse(SDL_MOUSEMOTION, 150, 260);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press itself is reported for one step only, while the held state lasts until the
    // release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(150, kHeight - 261, 0));

    Mouse(SDL_MOUSEBUTTONUP, 150, 260);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Hovering and the other buttons are not the pointer.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    // The right button goes down at (20, 20), yet the position stays where the left button was
    // released: x 150, y 960 - 261 = 699.
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_BUTTON_RIGHT);
    runtime_->Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(150, kHeight - 261, 0));
}

TEST_F(WindowTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    // Finger 7 lands first and owns the pointer. Its y of 0.25 is row 240 of 960, which gives 960
    // - 241 = 719 from the bottom, and its x is 270.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(kWidth * 0.5f, kHeight - (kHeight * 0.25f + 1), 0));

    // Lifting the ignored finger must not release the pointer that finger 7 still holds.
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowTest, AScriptedRunKeepsTheWindowsPointerOut) {
    // The switch covers mouse and touch alike, so one event of each is sent.
    window().SetFeedsPointer(false);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    runtime_->Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowTest, KeysMapToTheEnginesKeys) {
    // Letters, digits and function keys are sampled at both ends of their ranges, where an
    // off-by-one in the mapping would show.
    const std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_DOWN, Key::DownArrow},
        {SDLK_TAB, Key::Tab},
    };
    for (auto [sdl, key] : kKeys) EXPECT_EQ(Window::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    // A key the engine has no mapping for gives an empty optional rather than some default key.
    EXPECT_EQ(Window::KeyFromSdl(SDLK_LSHIFT), std::nullopt);

    KeyEvent(SDL_KEYDOWN, SDLK_d);
    runtime_->Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    KeyEvent(SDL_KEYDOWN, SDLK_d, true);  // auto-repeat is no new press
    runtime_->Step();
    EXPECT_TRUE(Input::GetKey(Key::D));
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    KeyEvent(SDL_KEYUP, SDLK_d);
    runtime_->Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
}

TEST_F(WindowTest, LosingFocusPausesOnceAndLetsGoComingBackResumes) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    // The pointer and a key are held going into the pause, so that their release can be observed
    // afterwards.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    runtime_->Step();
    ASSERT_TRUE(Input::GetMouseButton(0));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still the same pause
    EXPECT_TRUE(window().paused());
    // No Step has run since the events, so the notice is delivered while the window handles them.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true}));
    EXPECT_FALSE(backend_->BeginFrame().has_value()) << "a minimised window steps no frames";

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: not back yet
    EXPECT_EQ(probe->calls, (std::vector<bool>{true}));
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    // No button-up or key-up event was sent; both releases come from the pause and show up in the
    // first step after it.
    runtime_->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already playing: nothing
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowTest, ClosingTheWindowAsksTheGameToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // This event goes through SDL's own queue instead of Handle, because BeginFrame is what drains
    // the queue. Until that call the runtime has heard nothing, as the check before it shows.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_FALSE(runtime_->quitRequested());
    backend_->BeginFrame();
    EXPECT_TRUE(runtime_->quitRequested());
}

}  // namespace
}  // namespace engine::sdl_gl
