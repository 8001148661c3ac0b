// Stepping the tweens of a runtime once a frame and ending them by target.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager& TweenManager::Current() {
    Runtime& runtime = Runtime::Current();
    if (TweenManager* found = Find()) return *found;
    // The hook owns the manager: when the runtime drops its hooks the tweens go with them, and the weak
    // registry cannot be fooled by a later runtime at the same address.
    auto manager = std::make_shared<TweenManager>();
    runtime.AddHook(FramePhase::Tweens, [manager] { manager->Update(); });
    current_ = manager;
    owner_ = &runtime;
    return *manager;
}

TweenManager* TweenManager::Find() {
    if (!Runtime::Exists()) return nullptr;
    const auto manager = current_.lock();
    if (!manager || owner_ != &Runtime::Current()) return nullptr;
    return manager.get();  // kept alive by the runtime's hook
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    Tween handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

void TweenManager::Update() {
    const std::int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const std::size_t count = tweens_.size();
    bool leaving = false;  // some tween is to leave the list
    for (std::size_t i = 0; i < count; ++i) {
        // The list only grows while tweens step, and what it holds stays alive until Compact, so a plain
        // pointer is enough (re-read each turn: a tween made by a callback may move the list).
        TweenCore* tween = tweens_[i].get();
        if (!tween->fast) {
            if (tween->dead || tween->nested) {
                leaving = true;
                continue;
            }
            if (tween->ending) continue;
        }
        // A tween made earlier in this frame has not lived through any of the frame's time.
        const double delta = tween->createdFrame == frame ? 0.0 : (tween->unscaled ? unscaled : scaled);
        try {
            if (tween->StepRunning(delta)) continue;
        } catch (...) {
            tween->Failed();
            leaving = true;
            continue;
        }
        tween->Step(delta);
        leaving = leaving || tween->dead;
    }
    // Tweens made during the phase may have ended in it too.
    if (leaving || tweens_.size() != count) Compact();
}

void TweenManager::Compact() {
    const auto leaves = [](const std::shared_ptr<TweenCore>& tween) { return tween->dead || tween->nested; };
    auto first = std::find_if(tweens_.begin(), tweens_.end(), leaves);
    if (first == tweens_.end()) return;
    std::vector<std::shared_ptr<TweenCore>> gone = std::move(leaving_);
    auto out = first;
    for (auto it = first; it != tweens_.end(); ++it) {
        if (leaves(*it))
            gone.push_back(std::move(*it));
        else
            *out++ = std::move(*it);
    }
    tweens_.erase(out, tweens_.end());
    // Freed here, with the list whole again: what the callbacks captured may make tweens as it goes (and a
    // Compact within finds no kept list, so it makes its own).
    gone.clear();
    leaving_ = std::move(gone);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere(complete, [target](const TweenCore& tween) { return tween.target == target; });
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(complete, [](const TweenCore&) { return true; });
}

template <class Match>
int TweenManager::KillWhere(bool complete, Match match) {
    // By index over the tweens there were when the call began: what the kill callbacks make is not killed,
    // and nothing leaves the list before the next Compact, so no copy of it is needed.
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->dead || tween->ending || tween->nested || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& tween : tweens_)
        if (!tween->nested && tween->Alive() && tween->target == target) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& tween : tweens_)
        if (!tween->nested && tween->Alive()) ++count;
    return count;
}

}  // namespace engine
