// Feeding a script's events frame by frame; logs once when the last one has been fed.
#include "engine/input/InputScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

// Hooks a callback into Input that walks the script with one cursor, next_, so no event is fed
// twice; the destructor removes it because the callback captures this.
InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    feeder_ = Input::AddFeeder([this] { Feed(); });
}

InputScriptPlayer::~InputScriptPlayer() { Input::RemoveFeeder(feeder_); }

void InputScriptPlayer::Feed() {
    const auto& events = script_.events();
    // Without this return the log line below would repeat on each later call.
    if (finished()) return;
    const std::int64_t frame = Time::frameCount();
    while (next_ < events.size() && events[next_].frame <= frame) {
        const InputScript::Event& e = events[next_++];
        // Move keeps the press state left by the last other event, so a drag stays pressed until
        // its release.
        if (e.action != InputScript::Action::Move) pressed_ = e.action == InputScript::Action::Down;
        Input::FeedPointer(e.x, e.y, pressed_);
    }
    if (finished()) Log::Info("Input script played: {} pointer events up to frame {}", events.size(), frame);
}

}  // namespace engine
