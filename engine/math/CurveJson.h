// Reads keyframed curves from content JSON, either as a list of points or in the long form with named
// fields. Malformed curves throw std::invalid_argument naming the key; the caller adds the file name.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"

namespace engine {

// Accepts [[time, value], [time, value, inTangent, outTangent], ...] or
// {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o}, ...]}; both key forms may be mixed in
// either list. A key without tangents gets the straight-line slopes to its neighbours in time (a lone key
// gets 0), so a curve of bare points is piecewise linear. Tangents may be the strings "inf" or "-inf" for
// steps. Keys may come in any order but two keys may not share a time.
AnimationCurve CurveFromJson(const nlohmann::json& json);

}  // namespace engine
