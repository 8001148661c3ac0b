// Linear RGBA colour: the parts that need the maths library.
#include "engine/math/Color.h"

#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
