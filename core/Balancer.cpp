// The shared part of the balance curves: the multiplier curve and the fields every curve asset carries.
#include "core/Balancer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/math/CurveJson.h"
#include "engine/math/Mathf.h"

namespace Game::Scripts::Runtime::BalanceSystem {

bool Balancer::GetIntValue(int& result, int levelIndex) {
    // Written even on failure, so a caller that ignores the returned flag reads 0 and not an unset
    // variable. A subclass overrides the getter it can answer.
    result = 0;
    return false;
}

bool Balancer::GetFloatValue(float& result, int levelIndex) {
    result = 0.0f;
    return false;
}

bool Balancer::UsesMultiplyCurve() const {
    // The presence check must come before the length check, which reads through the optional.
    return isUseMultiplyCurve && multiplyCurve.has_value() && multiplyCurve->length() >= 2;
}

// Call only when UsesMultiplyCurve() is true: the curve is read unchecked, and an empty key list
// would have no largest element. Searching by time means the result does not depend on key order.
// A last key at 2.5 gives 2, one at 3.5 gives 4.
int Balancer::CurveEndIndex() const {
    const auto& keys = multiplyCurve->keys();
    const auto last = std::max_element(keys.begin(), keys.end(),
                                       [](const auto& a, const auto& b) { return a.time < b.time; });
    return engine::Mathf::ToInt(engine::Mathf::RoundHalfEven(static_cast<double>(last->time)));
}

int Balancer::LevelsPastCurveEnd(int levelIndex, int curveEnd) {
    // Subtracting in 64 bits cannot overflow; the casts then keep the low 32 bits. Level 10 with a
    // curve end of -2147483648 differs by 2147483658, which wraps to -2147483638, so a caller can
    // get a negative count far past the end.
    const auto difference = static_cast<int64_t>(levelIndex) - static_cast<int64_t>(curveEnd);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(difference)));
}

void Balancer::ReadBalancerFields(const engine::JsonFields& fields,
                                  std::initializer_list<std::string_view> ownFields) {
    static constexpr std::array<std::string_view, 4> kBaseFields = {"_devComment", "isUseMultiplyCurve",
                                                                    "isClampCurveMultiply", "multiplyCurve"};
    // All names are checked before the first assignment, so an unknown field throws with the asset
    // still unchanged.
    if (!fields.json().is_object()) fields.Fail("expected an object");
    for (const auto& [name, value] : fields.json().items()) {
        const bool known = std::find(kBaseFields.begin(), kBaseFields.end(), name) != kBaseFields.end() ||
                           std::find(ownFields.begin(), ownFields.end(), name) != ownFields.end();
        if (!known) throw engine::AssetError("field '" + name + "': unknown field");
    }

    _devComment = fields.String("_devComment", "");
    isUseMultiplyCurve = fields.Bool("isUseMultiplyCurve", false);
    isClampCurveMultiply = fields.Bool("isClampCurveMultiply", true);
    // Cleared first so that reading again without a curve does not keep the old one. A missing
    // field and an explicit null both end up as no curve.
    multiplyCurve.reset();
    if (fields.Has("multiplyCurve") && !fields.json().at("multiplyCurve").is_null()) {
        try {
            multiplyCurve = engine::CurveFromJson(fields.json().at("multiplyCurve"));
        } catch (const std::invalid_argument& e) {
            // Rethrown as an asset error so that the message names the field at fault.
            throw engine::AssetError(std::string("field 'multiplyCurve': ") + e.what());
        }
    }
}

}  // namespace Game::Scripts::Runtime::BalanceSystem
