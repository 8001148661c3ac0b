// The tap boost's decay shape, as the designers tune it: a keyframed curve over the raw boost value 0..1,
// loaded from content/assets/TapDecay.json.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/JsonFields.h"
#include "engine/math/AnimationCurve.h"

namespace content {

class TapDecayCurve : public engine::Asset {
public:
    std::string _devComment;
    engine::AnimationCurve curve;

    // {"_devComment": "...", "curve": [[raw, strength], ...]} with the curve in either form CurveFromJson
    // reads. A curve without keys (no decay at all) and unknown fields are refused.
    void FromJson(const engine::JsonFields& fields);
};

}  // namespace content
