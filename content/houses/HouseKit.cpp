// Walls are split into piers, sills and lintels around their openings; frames are four bevelled bars and a
// sill; letters come from a 3 × 5 block font.
#include "content/houses/HouseKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/math/Quaternion.h"

namespace content::houses {

using engine::Color;
using engine::Vector3;

// Each face begins at the corner where the one before it ends, so the four runs close a loop. For
// 6 × 4.6 the front starts at (-3, 0, -2.3) and the right face at (3, 0, -2.3).
Footprint Around(float width, float depth) {
    const float w = width * 0.5f;
    const float d = depth * 0.5f;
    return {{{-w, 0, -d}, Vector3::right, Vector3::back, width},
            {{w, 0, -d}, Vector3::forward, Vector3::right, depth},
            {{w, 0, d}, Vector3::left, Vector3::forward, width},
            {{-w, 0, d}, Vector3::back, Vector3::left, depth}};
}

// Positions along the result count from its new start, so openings must be laid out on the inset
// facade, not the full one. A length of 4.6 inset by 0.25 leaves 4.1.
Facade Inset(const Facade& facade, float by) {
    return {facade.origin + facade.along * by, facade.along, facade.outward, facade.length - 2.0f * by};
}

std::vector<Opening> WindowRow(const Facade& facade, int count, float width, float v0, float v1, int skip) {
    std::vector<Opening> row;
    // Each window sits in the middle of an equal bay: length 6 and count 4 give bays of 1.5, so a
    // 0.8 wide window in bay 0 spans 0.35 to 1.15.
    const float pitch = facade.length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // The skipped bay stays empty and the other windows keep their places, but later ones move
        // down one index in the list.
        if (i == skip) continue;
        const float mid = pitch * (static_cast<float>(i) + 0.5f);
        row.push_back({mid - width * 0.5f, mid + width * 0.5f, v0, v1});
    }
    return row;
}

Kit& Kit::Panel(const Facade& f, float u0, float u1, float v0, float v1, float d0, float d1,
                const Color& color, float bevel) {
    // Wall relies on this: a door starting at the wall's foot asks for a sill of no height, which
    // is dropped here.
    if (u1 - u0 < 1e-4f || v1 - v0 < 1e-4f) return *this;
    const float u = (u0 + u1) * 0.5f;
    const float d = (d0 + d1) * 0.5f;
    const Vector3 center = f.origin + f.along * u + Vector3::up * ((v0 + v1) * 0.5f) + f.outward * d;
    const float du = u1 - u0;
    const float dd = std::abs(d1 - d0);
    // The box is not rotated, so the run goes into x or z by the facade's axis; the absolute value
    // treats both directions alike.
    const Vector3 size = std::abs(f.along.x) > 0.5f ? Vector3(du, v1 - v0, dd) : Vector3(dd, v1 - v0, du);
    b_.Box(size, {center, engine::Quaternion::identity, color}, bevel);
    return *this;
}

Kit& Kit::Wall(const Facade& f, float v0, float v1, float thickness, std::vector<Opening> openings,
               const Color& color) {
    // The sweep below needs ascending openings, while callers append a door after its windows. The
    // list is a copy, so theirs keeps its order. Openings must not overlap, or one's sill and
    // lintel would fill another.
    std::sort(openings.begin(), openings.end(),
              [](const Opening& a, const Opening& b) { return a.u0 < b.u0; });
    float cursor = 0.0f;
    for (const Opening& o : openings) {
        // The pier up to the opening, then its sill and lintel. Openings 0.4 to 2.0 and 2.4 to 3.6
        // give piers 0 to 0.4 and 2.0 to 2.4; the last pier follows the loop.
        Panel(f, cursor, o.u0, v0, v1, -thickness, 0, color);
        Panel(f, o.u0, o.u1, v0, o.v0, -thickness, 0, color);
        Panel(f, o.u0, o.u1, o.v1, v1, -thickness, 0, color);
        cursor = o.u1;
    }
    Panel(f, cursor, f.length, v0, v1, -thickness, 0, color);
    return *this;
}

Kit& Kit::Frames(const Facade& f, const std::vector<Opening>& openings, const Color& color, bool bars) {
    constexpr float kBar = 0.09f;
    constexpr float kBevel = 0.025f;
    for (const Opening& o : openings) {
        Panel(f, o.u0 - kBar * 1.6f, o.u1 + kBar * 1.6f, o.v0 - kBar, o.v0, -0.1f, 0.14f, color,
              kBevel);  // sill
        // Bars this thin show no bevel from the crew's camera; the sill below is the one that catches light.
        Panel(f, o.u0 - kBar, o.u1 + kBar, o.v1, o.v1 + kBar, -0.1f, 0.07f, color);
        Panel(f, o.u0 - kBar, o.u0, o.v0, o.v1, -0.1f, 0.07f, color);
        Panel(f, o.u1, o.u1 + kBar, o.v0, o.v1, -0.1f, 0.07f, color);
        if (!bars) continue;
        const float um = (o.u0 + o.u1) * 0.5f;
        const float vm = o.v0 + (o.v1 - o.v0) * 0.6f;
        // The glazing bars reach back to -0.1, just into the panes' front at -0.09, and stay
        // behind the wall's face.
        Panel(f, um - 0.03f, um + 0.03f, o.v0, o.v1, -0.1f, -0.02f, color);
        Panel(f, o.u0, o.u1, vm - 0.03f, vm + 0.03f, -0.1f, -0.02f, color);
    }
    return *this;
}

Kit& Kit::Panes(const Facade& f, const std::vector<Opening>& openings, const Color& color) {
    for (const Opening& o : openings) Panel(f, o.u0, o.u1, o.v0, o.v1, -0.13f, -0.09f, color);
    return *this;
}

Kit& Kit::Slab(const Vector3& center, const Vector3& size, const Color& color, float bevel) {
    b_.Box(size, {center, engine::Quaternion::identity, color}, bevel);
    return *this;
}

Kit& Kit::RoofPlane(float width, float eaveZ, float eaveY, float ridgeZ, float ridgeY, float thickness,
                    float overhang, const Color& color) {
    const Vector3 eave(0, eaveY, eaveZ);
    const Vector3 ridge(0, ridgeY, ridgeZ);
    const Vector3 slope = (ridge - eave).Normalized();
    // The plane's outward normal: perpendicular to the slope, pointing up and away from the ridge.
    Vector3 normal(0, std::abs(slope.z), -slope.y * (slope.z > 0 ? 1.0f : -1.0f));
    const float length = (ridge - eave).Magnitude() + overhang;
    // Starts below the eave by the overhang, goes half the length up the slope, then half the
    // thickness outward, so the eave and ridge points lie on the underside.
    const Vector3 center =
        eave - slope * overhang + slope * (length * 0.5f) + normal.Normalized() * (thickness * 0.5f);
    // Turns the box's z along the slope and its y along the normal, hence the size order width,
    // thickness, length below.
    const engine::Quaternion turn = engine::Quaternion::LookRotation(slope, normal);
    b_.Box({width, thickness, length}, {center, turn, color}, 0.04f);
    return *this;
}

namespace {

// Rows top to bottom, three cells each.
const std::map<char, const char*>& Font() {
    // Each glyph needs exactly 15 characters, since Letters reads index row * 3 + col.
    static const std::map<char, const char*> glyphs = {
        {'A', "010101111101101"}, {'C', "111100100100111"}, {'E', "111100110100111"},
        {'H', "101101111101101"}, {'I', "111010010010111"}, {'L', "100100100100111"},
        {'O', "111101101101111"}, {'P', "111101111100100"}, {'S', "111100111001111"},
        {'T', "111010010010010"}, {'N', "101111111111101"}, {'R', "110101110101101"},
        {'M', "101111111101101"}, {'Y', "101101010010010"}, {'G', "111100101101111"},
        {'U', "101101101101111"}, {'D', "110101101101110"}, {'B', "110101110101110"},
    };
    return glyphs;
}

}  // namespace

Kit& Kit::Letters(const std::string& text, const Vector3& center, float cell, float depth,
                  const Color& color) {
    const float advance = cell * 4.0f;
    // A letter takes three cells and a gap of one; the last gap is taken off so the text centres.
    // Five letters of cell 0.15 are 5 * 0.6 - 0.15 = 2.85 wide.
    const float width = advance * static_cast<float>(text.size()) - cell;
    const float left = center.x - width * 0.5f;
    const float top = center.y + cell * 2.5f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = Font().find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
        // A character without a glyph, such as a space, still uses up its advance.
        if (glyph == Font().end()) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (glyph->second[row * 3 + col] != '1') continue;
                const Vector3 at(
                    left + advance * static_cast<float>(i) + cell * (static_cast<float>(col) + 0.5f),
                    top - cell * (static_cast<float>(row) + 0.5f), center.z - depth * 0.5f);
                // The 2% excess makes neighbouring cells overlap slightly, so no hairline shows
                // between them.
                b_.Box({cell * 1.02f, cell * 1.02f, depth}, {at, engine::Quaternion::identity, color});
            }
    }
    return *this;
}

}  // namespace content::houses
