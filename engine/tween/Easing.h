// The named easing functions a tween shapes its progress with: how fast a move, fade or counter runs at each
// moment of its duration. Content names them by text ("OutSine"), so they can be looked up by name.
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    Easing() = delete;

    // The eased progress at normalised time t. t is clamped to 0..1 and the two ends are exact (0 gives 0, 1
    // gives 1), so a finished tween lands on its end value; between them Back and Elastic overshoot.
    static float Evaluate(Ease ease, float t) {
        // NaN falls to the start, like any time before it.
        if (!(t > 0.0f)) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // The default ease, inline: nearly every running tween takes it, every frame.
        if (ease == Ease::OutQuad) {
            const double u = 1.0 - static_cast<double>(t);
            return static_cast<float>(1.0 - u * u);
        }
        return Between(ease, t);
    }

    // The enumerator's own name ("InOutSine"); names are matched ignoring case. An unknown name throws
    // std::invalid_argument, so a typo in content fails where it is read rather than easing wrongly.
    static std::string_view Name(Ease ease);
    static Ease FromName(std::string_view name);

    // The ease of every new tween that is not given one: out-quad, the usual default, which game code relies
    // on wherever it leaves the ease unsaid. Sequences run linear.
    static constexpr Ease kDefault = Ease::OutQuad;

    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

private:
    // The curve strictly between the ends.
    static float Between(Ease ease, float t);
};

}  // namespace engine
