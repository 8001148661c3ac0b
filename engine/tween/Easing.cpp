// The easing curves as closed formulas of normalised time, and their names for content.
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Turns an ease and a normalised time into progress through one switch of formulas, and maps eases
// to and from text through a table indexed by enumerator value. Easing::Evaluate in the header
// settles NaN, both ends and OutQuad before it calls Between, so the formulas see only times
// strictly inside 0..1 and need not be exact at the ends. The work is done in double and narrowed
// to float once, on return. No state is kept between calls.
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of the Back family: about 10 %
// Each half of InOutBack is drawn at half height, so it needs the larger constant, about 2.595, to
// overshoot by the same 10 % or so of the whole change.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * kPi / 3.0;  // period 0.3 of the Elastic family
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// The order must match enum Ease, since Name and FromName convert by position. A missing entry
// would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four parabolas of equal steepness that meet at 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes 0.5 - 1.5 / 2.75 = -0.04545, and 7.5625 * t
// * t + 0.75 gives 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Ease-in of power p, its mirror and the two joined at the middle.
double In(double t, int p) { return std::pow(t, p); }
double Out(double t, int p) { return 1.0 - std::pow(1.0 - t, p); }
// The factor 2^(p-1) brings the first half to 0.5 at the middle, where the second takes over. With
// p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
double InOut(double t, int p) {
    return t < 0.5 ? std::pow(2.0, p - 1) * std::pow(t, p) : 1.0 - std::pow(-2.0 * t + 2.0, p) / 2.0;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, not to 0.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5
                       ? (std::pow(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                       : (std::pow(2.0 * t - 2.0, 2) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElastic) + 1.0;
        case Ease::InOutElastic:
            // With 11.125 the sine is -1 at t = 0.5, so both halves give 0.5 there and join
            // without a jump.
            return t < 0.5
                       ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                             2.0
                       : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                                 2.0 +
                             1.0;
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can become, so both go through unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

float Easing::Between(Ease ease, float t) { return static_cast<float>(Curve(ease, static_cast<double>(t))); }

std::string_view Easing::Name(Ease ease) {
    // A negative value wraps to a huge index and falls back to "Linear" too, matching Curve, which
    // returns t for a value that is no enumerator.
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

Ease Easing::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    throw std::invalid_argument("unknown ease name \"" + std::string(name) + "\"");
}

}  // namespace engine
