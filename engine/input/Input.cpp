// Applying fed input at the start of a frame. The input hook installs itself on the runtime the first time
// something is fed, and everything resets when that runtime (and with it the hook) goes away.
#include "engine/input/Input.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

// Lives inside the runtime's hook; the runtime dropping its hooks at its end is our signal to start over.
struct Input::HookLife {
    HookLife() = default;
    HookLife(const HookLife&) = delete;
    HookLife& operator=(const HookLife&) = delete;
    ~HookLife() {
        Reset();
        hooked_ = false;
    }
};

void Input::EnsureHooked() {
    if (hooked_ || !Runtime::Exists()) return;
    auto life = std::make_shared<HookLife>();
    Runtime::Current().AddHook(FramePhase::Input, [life] { BeginFrame(); });
    hooked_ = true;
}

void Input::FeedPointer(float x, float y, bool pressed) {
    queue_.push_back({false, Key::Count, pressed, x, y});
    EnsureHooked();
}

void Input::FeedKey(Key key, bool pressed) {
    if (!Valid(key)) return;
    queue_.push_back({true, key, pressed, 0.0f, 0.0f});
    EnsureHooked();
}

std::uint64_t Input::AddFeeder(Feeder feeder) {
    Runtime::Current();  // throws without a runtime: nothing would ever run the feeder
    EnsureHooked();
    feeders_.push_back({++lastFeederId_, std::move(feeder)});
    return lastFeederId_;
}

void Input::RemoveFeeder(std::uint64_t id) {
    for (auto& entry : feeders_)
        if (entry.id == id) entry.feeder = nullptr;
}

void Input::BeginFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keysDown_.reset();
    keysUp_.reset();

    // Feeders added while feeding start next frame.
    const std::size_t feederCount = feeders_.size();
    for (std::size_t i = 0; i < feederCount && i < feeders_.size(); ++i) {
        if (!feeders_[i].feeder) continue;
        Feeder feeder = feeders_[i].feeder;
        Runtime::Guard(nullptr, "input feeder", feeder);
    }
    std::erase_if(feeders_, [](const FeederEntry& e) { return !e.feeder; });

    // Events fed by pointer handlers wait for the next frame.
    std::vector<Event> events = std::exchange(queue_, {});
    for (const Event& e : events) {
        if (e.isKey)
            ApplyKey(e.key, e.pressed);
        else
            ApplyPointer(e.x, e.y, e.pressed);
    }
}

void Input::ApplyPointer(float x, float y, bool pressed) {
    const Vector3 previous = position_;
    position_ = {x, y, 0.0f};
    const Vector3 delta = position_ - previous;
    if (pressed && !pressed_) {
        pressed_ = true;
        pressedThisFrame_ = true;
        Raise(PointerPhase::Down, delta);
    } else if (!pressed && pressed_) {
        pressed_ = false;
        releasedThisFrame_ = true;
        Raise(PointerPhase::Up, delta);
    } else if (pressed && (delta.x != 0.0f || delta.y != 0.0f)) {
        Raise(PointerPhase::Drag, delta);
    }
}

void Input::ApplyKey(Key key, bool pressed) {
    const std::size_t i = Index(key);
    if (pressed == keysHeld_.test(i)) return;
    keysHeld_.set(i, pressed);
    (pressed ? keysDown_ : keysUp_).set(i);
}

void Input::Raise(PointerPhase phase, const Vector3& delta) {
    const PointerEvent event{phase, position_, delta};
    Runtime::Guard(nullptr, "pointer event", [&] { onPointer_.Invoke(event); });
}

void Input::Reset() {
    multiTouchEnabled_ = true;
    position_ = Vector3::zero;
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = false;
    keysHeld_.reset();
    keysDown_.reset();
    keysUp_.reset();
    queue_.clear();
    feeders_.clear();
    onPointer_.Clear();
}

}  // namespace engine
