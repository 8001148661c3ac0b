// Reading the decay curve; a malformed file names the field at fault.
#include "content/TapDecayCurve.h"

#include <stdexcept>

#include "engine/math/CurveJson.h"

namespace content {

void TapDecayCurve::FromJson(const engine::JsonFields& fields) {
    if (!fields.json().is_object()) fields.Fail("expected an object");
    for (const auto& [name, value] : fields.json().items())
        if (name != "_devComment" && name != "curve")
            throw engine::AssetError("field '" + name + "': unknown field");
    _devComment = fields.String("_devComment", "");
    if (!fields.Has("curve")) throw engine::AssetError("field 'curve': missing");
    try {
        curve = engine::CurveFromJson(fields.json().at("curve"));
    } catch (const std::invalid_argument& e) {
        throw engine::AssetError(std::string("field 'curve': ") + e.what());
    }
    // An empty curve evaluates to 0 everywhere: the boost would never fade.
    if (curve.length() == 0) throw engine::AssetError("field 'curve': needs at least one key");
}

}  // namespace content
