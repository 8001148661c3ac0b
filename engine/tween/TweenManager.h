// The running tweens of one runtime, stepped in creation order from the runtime's tween phase.
// The manager is made with the first tween of a runtime and lives inside that runtime's tween-phase hook,
// so it goes when the runtime goes and the next runtime starts with none. Engine-internal.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Runtime;
class TweenCore;

class TweenManager {
public:
    // The current runtime's manager, made and hooked into its tween phase on first use. Throws without a
    // runtime.
    static TweenManager& Current();
    // The current runtime's manager if it has made one, else null.
    static TweenManager* Find();

    // Takes the new tween in and hands out its handle.
    Tween Add(std::shared_ptr<TweenCore> tween);
    // One tween phase. Tweens made or killed by callbacks during it are safe: those made start next frame.
    void Update();

    // Ends the top-level tweens with this target, as Tween::Kill does; how many there were.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;

private:
    void Compact();
    template <class Match>
    int KillWhere(bool complete, Match match);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // Compact's list of the tweens leaving, kept between frames so a frame in which one ends allocates none.
    std::vector<std::shared_ptr<TweenCore>> leaving_;

    static inline std::weak_ptr<TweenManager> current_;
    static inline const Runtime* owner_ = nullptr;
};

}  // namespace engine
