// A balance curve: a price, a speed adjustment or a house's hit points by level index, made in content.
// Every user asks for the float value; a curve that has none answers 0 and false.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/JsonFields.h"
#include "engine/math/AnimationCurve.h"

namespace Game::Scripts::Runtime::BalanceSystem {

class Balancer : public engine::Asset {
public:
    ~Balancer() override = default;

    virtual bool GetIntValue(int& result, int levelIndex);
    virtual bool GetFloatValue(float& result, int levelIndex);

    // Designer's note; code never reads it.
    std::string _devComment;
    bool isUseMultiplyCurve = false;
    // Beyond the curve's last key the growth continues linearly.
    bool isClampCurveMultiply = true;
    std::optional<engine::AnimationCurve> multiplyCurve;

protected:
    Balancer() = default;

    // The curve shapes the growth only when switched on and it has at least two keys.
    bool UsesMultiplyCurve() const;
    // The largest key time, rounded half to even: where clamping starts.
    int CurveEndIndex() const;
    // levelIndex - curveEnd as 32-bit integer arithmetic gives it, wrapping instead of overflowing (a curve
    // can end at a huge negative time).
    static int LevelsPastCurveEnd(int levelIndex, int curveEnd);

    // Reads the fields above; ownFields are the subclass's members, so that a mistyped name is refused
    // rather than silently left at its default.
    void ReadBalancerFields(const engine::JsonFields& fields,
                            std::initializer_list<std::string_view> ownFields);
};

}  // namespace Game::Scripts::Runtime::BalanceSystem
