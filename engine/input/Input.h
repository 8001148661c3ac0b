// Player input as game code reads it: the primary pointer (one finger, or the mouse's left button), keys and
// the multitouch switch. The window backend or a replayed script feeds events; they take effect together at
// the start of the next frame, so every callback of a frame sees the same state and a press or a release
// reads as "this frame" for exactly one frame.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Callback.h"
#include "engine/input/Key.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PointerPhase { Down, Drag, Up };

// What the interface hears of the pointer: a press, a move while pressed, a release.
struct PointerEvent {
    PointerPhase phase;
    Vector3 position;  // pixels, origin bottom-left
    Vector3 delta;     // movement since the previous event
};

class Input {
public:
    static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // The last pointer position in pixels (z = 0); it stays where the finger lifted.
    static Vector3 mousePosition() { return position_; }
    // Only button 0, the primary pointer, exists; other buttons are never pressed.
    static bool GetMouseButton(int button) { return button == 0 && pressed_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && pressedThisFrame_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && releasedThisFrame_; }
    // Fingers on the screen; a finger lifted this frame still counts in this frame, as touch lists do.
    static int touchCount() { return pressed_ || releasedThisFrame_ ? 1 : 0; }

    static bool GetKey(Key key) { return Valid(key) && keysHeld_.test(Index(key)); }
    static bool GetKeyDown(Key key) { return Valid(key) && keysDown_.test(Index(key)); }
    static bool GetKeyUp(Key key) { return Valid(key) && keysUp_.test(Index(key)); }

    // Feeding. Events queue up and apply in order at the start of the next frame (its input phase).
    static void FeedPointer(float x, float y, bool pressed);
    static void FeedKey(Key key, bool pressed);

    // A feeder runs at the start of every frame, just before the queued events apply, so what it feeds
    // counts in that very frame. Needs a runtime; feeders end with it.
    using Feeder = std::function<void()>;
    static std::uint64_t AddFeeder(Feeder feeder);
    static void RemoveFeeder(std::uint64_t id);

    // Raised while events apply, once per press, release and move of a pressed pointer; mousePosition()
    // already reads the event's position. Handlers are dropped when the runtime ends.
    static Callback<const PointerEvent&>& onPointer() { return onPointer_; }

    // Back to a fresh run: nothing pressed, nothing queued, no feeders or handlers, multitouch on. Runs by
    // itself when the runtime ends; the input phase of the current runtime stays in place.
    static void Reset();

private:
    struct Event {
        bool isKey;
        Key key;
        bool pressed;
        float x, y;
    };
    struct FeederEntry {
        std::uint64_t id;
        Feeder feeder;
    };
    struct HookLife;

    static bool Valid(Key key) { return Index(key) < kKeyCount; }
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static void EnsureHooked();
    static void BeginFrame();
    static void ApplyPointer(float x, float y, bool pressed);
    static void ApplyKey(Key key, bool pressed);
    static void Raise(PointerPhase phase, const Vector3& delta);

    static inline bool multiTouchEnabled_ = true;
    static inline Vector3 position_;
    static inline bool pressed_ = false;
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline std::bitset<kKeyCount> keysHeld_;
    static inline std::bitset<kKeyCount> keysDown_;
    static inline std::bitset<kKeyCount> keysUp_;
    static inline std::vector<Event> queue_;
    static inline std::vector<FeederEntry> feeders_;
    static inline std::uint64_t lastFeederId_ = 0;
    static inline Callback<const PointerEvent&> onPointer_;
    static inline bool hooked_ = false;
};

}  // namespace engine
