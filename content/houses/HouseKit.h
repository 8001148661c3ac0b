// The builder's kit the houses are made from: walls with door and window openings cut out, window frames
// and panes, slabs, gable roofs and blocky lettering, all drawn into one mesh per building element, in the
// house's own coordinates (x right, y up, the front facing -z toward the crew).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshBuilder.h"

namespace content::houses {

// One face of a house: where it starts (at ground height 0), which way it runs and which way it faces.
struct Facade {
    engine::Vector3 origin;
    engine::Vector3 along;    // a unit axis, x or z
    engine::Vector3 outward;  // a unit axis, x or z
    float length;
};

// The four outer faces of a box footprint width × depth centred on the origin, front first, each running
// left to right as seen from outside.
struct Footprint {
    Facade front, right, back, left;
};
Footprint Around(float width, float depth);
// The same facade shortened by `by` at both ends: side walls that fit between the front and back walls.
Facade Inset(const Facade& facade, float by);

// A rectangle on a facade: from u0 to u1 along it, v0 to v1 high.
struct Opening {
    float u0, u1, v0, v1;
};

// Evenly spaced windows of the given width, from v0 to v1, across the facade; `skip` leaves out the one
// at that index (-1 for none), where a door goes.
std::vector<Opening> WindowRow(const Facade& facade, int count, float width, float v0, float v1,
                               int skip = -1);

class Kit {
public:
    explicit Kit(engine::MeshBuilder& builder) : b_(builder) {}

    // A box on a facade, from depth d0 to d1 (positive outward, 0 the wall's outer face).
    Kit& Panel(const Facade& f, float u0, float u1, float v0, float v1, float d0, float d1,
               const engine::Color& color, float bevel = 0.0f);
    // A wall of the given thickness inward from the facade, with the openings left open.
    Kit& Wall(const Facade& f, float v0, float v1, float thickness, std::vector<Opening> openings,
              const engine::Color& color);
    // A frame around each opening with a sill below and a cross of glazing bars, standing out of the wall.
    Kit& Frames(const Facade& f, const std::vector<Opening>& openings, const engine::Color& color,
                bool bars = true);
    // Glass set into each opening.
    Kit& Panes(const Facade& f, const std::vector<Opening>& openings, const engine::Color& color);
    // An axis-aligned slab by its centre and size, edges bevelled.
    Kit& Slab(const engine::Vector3& center, const engine::Vector3& size, const engine::Color& color,
              float bevel = 0.05f);
    // A roof plane from the eave line (at eave, running along x, width wide) up to the ridge point above
    // the depth midline, thick, overhanging at the eave by `overhang`.
    Kit& RoofPlane(float width, float eaveZ, float eaveY, float ridgeZ, float ridgeY, float thickness,
                   float overhang, const engine::Color& color);
    // Blocky capitals (A-Z, space) of cell size `cell`, centred on `center`, on the plane of a facade that
    // runs along x and faces -z, standing `depth` out of it.
    Kit& Letters(const std::string& text, const engine::Vector3& center, float cell, float depth,
                 const engine::Color& color);

    engine::MeshBuilder& builder() { return b_; }

private:
    engine::MeshBuilder& b_;
};

}  // namespace content::houses
