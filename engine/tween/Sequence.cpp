// The sequence timeline: where each piece sits, and how moving the play head forwards, backwards or round a
// loop steps the tweens it crosses and fires the callbacks it passes.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Plays a list of tweens and callbacks as one tween by moving a head along a timeline in seconds.
// The building calls lock the weak handle and place pieces in a SequenceCore, which keeps its
// duration equal to the length of the timeline; they must come before the first step. From then on
// TweenCore turns elapsed time into a loop number and an eased fraction and calls Render, which
// walks the head over the loop ends crossed and on to its new place. Each move goes through the
// pieces, stepping tweens and firing the callbacks passed.
constexpr double kEps = TweenCore::kTimeEpsilon;
// A frame that crosses more loop ends than this (a tiny timeline, a huge step) skips the ones between.
constexpr int kMaxWrapsPerStep = 1000;

// Bad input counts as zero: a negative, infinite or NaN time places the piece at 0 or makes the
// wait empty.
double Seconds(float s) { return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0; }

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0.0f) { ease = Ease::Linear; }

    // Whether pieces may still be added; warns when not.
    bool Open(const char* what) const {
        // stepped is tested as well as started, because a sequence waiting out its delay has been
        // stepped but not started.
        if (started || stepped || nested || dead || ending) {
            Log::Warning("Sequence.{} ignored: the sequence has started, ended or sits in another sequence",
                         what);
            return false;
        }
        return true;
    }

    void AddTween(const std::shared_ptr<TweenCore>& tween, double at, bool prepend) {
        if (!Open(prepend ? "Prepend" : "Append")) return;
        if (!tween || !tween->Alive() || tween.get() == this || tween->nested || tween->stepped) {
            Log::Warning(
                "A tween that has ended, is already running or sits in a sequence cannot join another");
            return;
        }
        if (tween->Forever()) {
            Log::Warning("A tween that loops forever plays once inside a sequence");
            tween->loops = 1;
        }
        tween->nested = true;
        tween->fast = false;
        // Includes delay and loops: a delay of 0.5 and two loops of 1 second give 2.5. The loop
        // count is cut to 1 beforehand because an endless tween has an infinite span.
        const double span = tween->Span();
        if (prepend) {
            Shift(span);
            at = 0.0;
        }
        items_.push_back({tween, nullptr, at, span});
        Placed(at, at + span);
    }

    void AddCallback(double at, std::function<void()> callback) {
        if (!Open("AppendCallback") || !callback) return;
        items_.push_back(
            {nullptr, std::make_shared<const std::function<void()>>(std::move(callback)), at, 0.0});
        Placed(at, at);
    }

    void AddInterval(double seconds) {
        if (!Open("AppendInterval")) return;
        // A wait leaves no item, only a longer timeline. It still counts as the last piece: a Join
        // after it starts where the wait starts.
        Placed(length_, length_ + seconds);
    }

    void Shift(double by) {
        for (Item& item : items_) item.at += by;
        lastInsert_ += by;
        SetLength(length_ + by);
    }
    bool PrependInterval(double seconds) {
        if (!Open("PrependInterval")) return false;
        Shift(seconds);
        return true;
    }

    double length() const { return length_; }
    double lastInsert() const { return lastInsert_; }

    void Release(bool quiet) override {
        if (dead) return;
        // A piece that has completed is not released until here, so its OnKill runs when the whole
        // sequence ends, before the sequence's own.
        for (Item& item : items_)
            if (item.tween && !item.tween->dead) item.tween->Release(quiet);
        TweenCore::Release(quiet);
    }

protected:
    void Render(int loop, float eased) override {
        const double to = eased == 1.0f ? length_ : static_cast<double>(eased) * length_;
        if (loop - lastLoop_ > kMaxWrapsPerStep) lastLoop_ = loop - 1;
        // Each loop end crossed is played out before the head goes on. In a 2 second linear
        // Restart timeline, a step from 1.5 to 2.5 moves the head to 2, rewinds to 0, then moves
        // to 0.5. A callback may kill the sequence on the way, hence the tests of dead.
        while (lastLoop_ < loop && !dead) {
            const bool backwards = loopType == LoopType::Yoyo && lastLoop_ % 2 == 1;
            MoveTo(backwards ? 0.0 : length_);
            ++lastLoop_;
            for (Item& item : items_) item.done = false;
            if (loopType != LoopType::Yoyo) Rewind();
        }
        if (!dead) MoveTo(to);
    }

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // or else a callback
        Action callback;
        double at;
        double span;
        bool done = false;  // this tween has completed in the current loop
    };

    void SetLength(double length) {
        length_ = length;
        // TweenCore::Goto finds the loop and position from duration, so it has to follow length_.
        duration = static_cast<float>(length);
    }
    void Placed(double at, double end) {
        lastInsert_ = at;
        SetLength(std::max(length_, end));
    }

    void MoveTo(double to) {
        const double from = head_;
        const bool inclusive = fresh_;
        head_ = to;
        fresh_ = false;
        if (to >= from) {
            for (std::size_t i = 0; i < items_.size() && !dead; ++i) Forward(items_[i], from, to, inclusive);
        } else {
            // Last added first, so that where pieces share a property the earliest one writes
            // last.
            for (std::size_t i = items_.size(); i-- > 0 && !dead;) Backward(items_[i], from, to);
        }
    }

    void Forward(Item& item, double from, double to, bool inclusive) {
        if (!item.tween) {
            // The start of the range is left out except on the first move after a (re)start, so a
            // callback on a frame boundary fires once: at 1.0 it fires on the move from 0.5 to 1.0
            // and not on the one from 1.0 to 1.5.
            const bool passed =
                (inclusive ? item.at >= from - kEps : item.at > from + kEps) && item.at <= to + kEps;
            if (passed) Call(item.callback, GuardObject(), "sequence callback");
            return;
        }
        // A piece the head has jumped clean over is not skipped: Place clamps it to its end, so it
        // still starts, writes its end value and completes.
        if (item.done || item.at > to + kEps) return;
        const Phase phase = Place(item, to);
        if (phase == Phase::Ended && !item.tween->dead) {
            item.done = true;
            item.tween->RunCompletion();
        }
    }

    void Backward(Item& item, double from, double to) {
        if (!item.tween) {
            // Mirrors Forward: the starting point is left out, so a callback at the far turn of a
            // Yoyo timeline does not fire again on the way back.
            if (item.at < from - kEps && item.at >= to - kEps)
                Call(item.callback, GuardObject(), "sequence callback");
            return;
        }
        // Only tweens the head crosses on its way back: begun before `from`, not ended before `to`.
        if (!item.tween->started || item.at > from + kEps || item.at + item.span < to - kEps) return;
        Place(item, to);
    }

    // Steps one tween to the head's time; a tween whose target is gone or whose setter fails drops out.
    Phase Place(Item& item, double head) {
        TweenCore& tween = *item.tween;
        if (tween.dead) return Phase::Waiting;
        if (tween.TargetGone()) {
            tween.Drop();
            return Phase::Waiting;
        }
        const double local = std::clamp(head - item.at, 0.0, item.span);
        Phase phase = Phase::Waiting;
        if (!Runtime::Guard(tween.GuardObject(), "tween", [&] { phase = tween.Goto(local); })) {
            tween.Drop();
            return Phase::Waiting;
        }
        if (phase != Phase::Waiting) Call(tween.onUpdate, tween.GuardObject(), "OnUpdate");
        return phase;
    }

    // Back to the start for the next loop: every begun tween to its start value, last added first.
    void Rewind() {
        for (std::size_t i = items_.size(); i-- > 0;) {
            const auto& tween = items_[i].tween;
            if (!tween || tween->dead || !tween->started) continue;
            // Goto is called directly, so a rewind writes start values without running OnUpdate.
            if (!Runtime::Guard(tween->GuardObject(), "tween", [&] { tween->Goto(0.0); })) tween->Drop();
        }
        head_ = 0.0;
        fresh_ = true;
    }

    std::vector<Item> items_;
    double length_ = 0.0;
    double lastInsert_ = 0.0;
    double head_ = 0.0;
    bool fresh_ =
        true;  // the head has not moved since the (re)start, so a piece at the head counts as passed
    int lastLoop_ = 0;
};

std::shared_ptr<SequenceCore> CoreOf(const std::shared_ptr<TweenCore>& core) {
    // The unchecked cast relies on a Sequence handle being made with a SequenceCore, as Create
    // does, or being empty; null stays null.
    return std::static_pointer_cast<SequenceCore>(core);
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = CoreOf(Lock())) s->AddTween(tween.Lock(), s->length(), false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto s = CoreOf(Lock())) s->AddTween(tween.Lock(), 0.0, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = CoreOf(Lock())) s->AddTween(tween.Lock(), s->lastInsert(), false);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto s = CoreOf(Lock())) s->AddTween(tween.Lock(), Seconds(at), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = CoreOf(Lock())) s->AddInterval(Seconds(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = CoreOf(Lock())) s->PrependInterval(Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto s = CoreOf(Lock())) s->AddCallback(s->length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto s = CoreOf(Lock())) s->AddCallback(Seconds(at), std::move(callback));
    return *this;
}

float Sequence::Length() const {
    auto s = CoreOf(Lock());
    return s ? static_cast<float>(s->length()) : 0.0f;
}

}  // namespace engine
