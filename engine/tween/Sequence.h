// A timeline of tweens, waits and callbacks played as one tween: a jump followed by a turn, a fade then a
// call. Build it in the call that made it (Tweens::NewSequence) — once it has started, or once it has been
// placed in another sequence, it takes no more pieces.
//
// A tween added to a sequence belongs to it: the sequence steps it, and Kill, Complete, Pause, Play,
// SetDelay and SetLoops on the tween's own handle do nothing from then on (set them up before adding it).
// A tween's delay counts as part of its place on the timeline. A tween that loops forever plays once there.
// Start values are read when the timeline reaches a tween, so a tween after another on the same property
// starts where that one ended. Pieces at the same moment run in the order they were added.
// Sequences ease linearly by default. Restart and Incremental loops rewind every tween to its start value;
// Yoyo loops play the timeline backwards, and callbacks fire whenever the play head passes them.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    // At the same moment as the last piece added.
    Sequence& Join(const Tween& tween);
    // At this time from the start (seconds), possibly making the timeline longer.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The settings of Tween, keeping the sequence type for chaining.
    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& curve) {
        Tween::SetEase(curve);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback) {
        Tween::OnKill(std::move(callback));
        return *this;
    }
    Sequence& Pause() {
        Tween::Pause();
        return *this;
    }
    Sequence& Play() {
        Tween::Play();
        return *this;
    }

    // Seconds of one pass of the timeline.
    float Length() const;

private:
    friend class Tweens;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}
    static Sequence Create();
};

}  // namespace engine
