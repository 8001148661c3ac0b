// Element by element, bottom to top: foundation, floor, walls per storey with their door and window
// openings, frames, panes, doors, porch or canopy, roof, and what a player names the house by (the hotel's
// sign, the family house's chimney, the hospital's red cross and helipad).
#include "content/houses/HousePlans.h"

#include <fmt/format.h>

#include <string>

namespace content::houses {

namespace {

using engine::Color;
using engine::Vector3;
using Reveal = Game::Scripts::Runtime::Building::BuildingObjects::DirectedBuildingObject::ProgressType;

// Serves both as wall thickness and as the inset of the side walls, so the sides end where the
// front and back walls' inner faces begin. The gables use it too, to stand flush on the side
// walls.
constexpr float kWall = 0.25f;

// The shared materials of the trade; each house picks its main colour and one accent.
const Color kConcrete{0.66f, 0.66f, 0.68f};
const Color kGlass{0.55f, 0.78f, 0.95f};
const Color kWhiteTrim{0.97f, 0.97f, 0.95f};
const Color kWood{0.70f, 0.50f, 0.32f};

// The direction from the family house's front eave (y 4.8, z -2.4) to its ridge (y 6.5, z 0): a
// rise of 1.7 over a run of 2.4. It must change together with that house's depth or roof height.
const Vector3 kSlopeUpFront = Vector3(0, 1.7f, 2.4f).Normalized();

// The shape is stored here, not run, and the plan outlives the function that built it. Shapes
// therefore capture their locals by value; a captured reference would dangle once the plan is
// returned.
ElementPlan Element(std::string name, std::function<void(Kit&)> shape, Vector3 direction = Vector3::up,
                    Reveal reveal = Reveal::Build) {
    return {std::move(name), std::move(shape), direction, reveal, false};
}
ElementPlan Glass(std::string name, std::function<void(Kit&)> shape) {
    // Glass fills in from the top down, as a glazier sets panes from the lintel.
    return {std::move(name), std::move(shape), Vector3::up, Reveal::Remove, true};
}

// A storey's four walls as the kit sees them: front and back full width, the sides fitted between them.
struct Shell {
    Facade front, right, back, left;
};
// For a depth of 4.6 the side facades shrink to 4.1 and start 0.25 behind the front face. Side
// openings have to be laid out on these shortened facades to line up.
Shell ShellOf(const Footprint& f) { return {f.front, Inset(f.right, kWall), f.back, Inset(f.left, kWall)}; }

// The openings of one storey, side by side.
struct Openings {
    // Each list is measured along the matching facade of Shell. These are the openings that get
    // frames and panes; a door is cut into the wall through a separate, longer list and finished
    // on its own.
    std::vector<Opening> front, right, back, left;
};

// Frames and panes must be given the same shell and openings that the walls were cut with, or they
// miss the holes.
void FramesAround(Kit& k, const Shell& s, const Openings& o, const Color& color, bool bars = true) {
    k.Frames(s.front, o.front, color, bars).Frames(s.right, o.right, color, bars);
    k.Frames(s.back, o.back, color, bars).Frames(s.left, o.left, color, bars);
}

void PanesAround(Kit& k, const Shell& s, const Openings& o) {
    k.Panes(s.front, o.front, kGlass).Panes(s.right, o.right, kGlass);
    k.Panes(s.back, o.back, kGlass).Panes(s.left, o.left, kGlass);
}

// An upper storey: its walls all round, then their window frames, then the glass, each an element.
void AddStorey(std::vector<ElementPlan>& e, const std::string& suffix, const Shell& s, const Openings& o,
               float v0, float v1, const Color& wall, const Color& frame, bool bars) {
    e.push_back(Element("Walls" + suffix, [=](Kit& k) {
        // Front and back run the full width and own the corners; the side walls below fit between
        // them.
        k.Wall(s.front, v0, v1, kWall, o.front, wall).Wall(s.back, v0, v1, kWall, o.back, wall);
        k.Wall(s.right, v0, v1, kWall, o.right, wall).Wall(s.left, v0, v1, kWall, o.left, wall);
    }));
    e.push_back(Element("Frames" + suffix, [=](Kit& k) { FramesAround(k, s, o, frame, bars); }));
    e.push_back(Glass("Glass" + suffix, [=](Kit& k) { PanesAround(k, s, o); }));
}

// A flat roof slab of the footprint grown by its overhang, then the low wall round its edge.
void AddFlatRoof(std::vector<ElementPlan>& e, float width, float depth, float y, const Color& roof,
                 const Color& parapet) {
    // `y` is the slab's underside: it fills y to y + 0.2, and the parapet stands on it up to y +
    // 0.5. Things placed on the roof start at y + 0.2.
    e.push_back(Element(
        "Roof",
        [=](Kit& k) {
            k.Slab({0, y + 0.1f, 0}, {width + 0.3f, 0.2f, depth + 0.3f}, roof, 0.05f);
        },
        Vector3::right));
    e.push_back(Element(
        "Parapet",
        [=](Kit& k) {
            // The same 0.3 growth as the slab, so the parapet's outer face is flush with the
            // slab's edge and its 0.16 thickness lies inward.
            const Footprint top = Around(width + 0.3f, depth + 0.3f);
            for (const Facade& side : {top.front, top.right, top.back, top.left})
                k.Panel(side, 0, side.length, y + 0.2f, y + 0.5f, -0.16f, 0, parapet, 0.03f);
        },
        Vector3::left));
}

}  // namespace

// Heights stack up: foundation to 0.3, lobby walls to 2.4, then three storeys of 1.7 each, made of
// a 0.2 floor band and 1.5 of wall. The roof slab lies from 7.4 to 7.6 and carries the tank and
// the sign. A change to one height has to be carried through to those above it.
HousePlan HotelPlan() {
    const Color sand{0.95f, 0.80f, 0.56f};
    const Color cream{0.99f, 0.93f, 0.80f};
    const Color bronze{0.42f, 0.28f, 0.20f};
    const Color red{0.86f, 0.22f, 0.18f};
    const Color gold{1.0f, 0.80f, 0.16f};
    const Color roof{0.50f, 0.36f, 0.30f};
    constexpr float W = 6.0f, D = 4.6f;
    const Footprint f = Around(W, D);
    const Facade right = Inset(f.right, kWall), left = Inset(f.left, kWall);
    // Centred on the 6.0 wide front and starting at 0.3, the foot of the lobby wall, so no sill
    // piece is built across the doorway.
    const Opening entrance{2.4f, 3.6f, 0.3f, 2.1f};
    const std::vector<Opening> shop = {{0.4f, 2.0f, 0.75f, 2.1f}, {4.0f, 5.6f, 0.75f, 2.1f}};
    // The wall is cut for the shop windows and the entrance, but `lobby` below holds the shop
    // windows alone. The entrance thus gets no glazing bars or panes there; Entrance Doors
    // supplies its frame and leaves.
    std::vector<Opening> lobbyFront = shop;
    lobbyFront.push_back(entrance);
    // Laid out on the inset right facade and used for the left as well: both have the same length
    // and the row is symmetric.
    const auto lobbySides = WindowRow(right, 2, 0.8f, 0.9f, 2.0f);
    const Shell shell = ShellOf(f);
    const Openings lobby{shop, lobbySides, WindowRow(f.back, 3, 0.9f, 0.9f, 2.0f), lobbySides};

    HousePlan plan{"Hotel", -20.0f, {W, 10.0f, D}, {}};
    // A reference, so that the pushes land in the plan that is returned; the order of the pushes
    // is the order of its elements.
    auto& e = plan.elements;
    e.push_back(Element("Foundation", [=](Kit& k) {
        k.Slab({0, 0.15f, 0}, {W + 0.4f, 0.3f, D + 0.4f}, kConcrete);
    }));
    e.push_back(Element(
        "Lobby Floor",
        [=](Kit& k) {
            k.Slab({0, 0.33f, 0}, {W - 0.1f, 0.06f, D - 0.1f}, cream, 0.02f);
        },
        Vector3::right));
    e.push_back(Element("Lobby Walls", [=](Kit& k) {
        k.Wall(right, 0.3f, 2.4f, kWall, lobbySides, sand).Wall(left, 0.3f, 2.4f, kWall, lobbySides, sand);
        // Repeats the arguments of the back row in `lobby`; both must change together, or frames
        // and panes no longer fit the holes.
        k.Wall(f.back, 0.3f, 2.4f, kWall, WindowRow(f.back, 3, 0.9f, 0.9f, 2.0f), sand);
    }));
    e.push_back(
        Element("Lobby Front", [=](Kit& k) { k.Wall(f.front, 0.3f, 2.4f, kWall, lobbyFront, sand); }));
    e.push_back(Element("Lobby Frames", [=](Kit& k) { FramesAround(k, shell, lobby, bronze); }));
    e.push_back(Glass("Lobby Glass", [=](Kit& k) { PanesAround(k, shell, lobby); }));
    e.push_back(Element("Entrance Doors", [=](Kit& k) {
        k.Frames(f.front, {entrance}, gold, false);
        k.Panel(f.front, 2.45f, 2.98f, 0.3f, 2.1f, -0.14f, -0.08f, kGlass)
            .Panel(f.front, 3.02f, 3.55f, 0.3f, 2.1f, -0.14f, -0.08f, kGlass);
        // Covers the 0.04 gap between the leaves, 2.98 to 3.02, and is deeper than they are on
        // both faces, so it shows from either side.
        k.Panel(f.front, 2.97f, 3.03f, 0.3f, 2.1f, -0.15f, -0.02f, gold);
    }));
    e.push_back(Element(
        "Canopy",
        [=](Kit& k) {
            // The centre lies half the canopy's 1.6 depth in front of the facade, so its rear edge
            // touches the wall. The posts end at 1.25 + 1.2 = 2.45, a little inside the slab,
            // whose underside is at 2.41.
            k.Slab({0, 2.5f, -D * 0.5f - 0.8f}, {2.4f, 0.18f, 1.6f}, red, 0.06f);
            k.Slab({-1.05f, 1.25f, -D * 0.5f - 1.45f}, {0.1f, 2.4f, 0.1f}, gold, 0.02f);
            k.Slab({1.05f, 1.25f, -D * 0.5f - 1.45f}, {0.1f, 2.4f, 0.1f}, gold, 0.02f);
        },
        Vector3::back));
    for (int floor = 0; floor < 3; ++floor) {
        // Floors 0, 1 and 2 begin at 2.4, 4.1 and 5.8 and are named 2, 3 and 4, as the lobby is
        // the first storey.
        const float y = 2.4f + 1.7f * static_cast<float>(floor);
        const std::string n = fmt::format(" {}", floor + 2);
        const auto front = WindowRow(f.front, 4, 0.8f, y + 0.6f, y + 1.45f);
        const auto back = WindowRow(f.back, 4, 0.8f, y + 0.6f, y + 1.45f);
        const auto sides = WindowRow(right, 3, 0.7f, y + 0.6f, y + 1.45f);
        e.push_back(Element(
            "Floor Band" + n,
            [=](Kit& k) {
                k.Slab({0, y + 0.1f, 0}, {W + 0.12f, 0.2f, D + 0.12f}, cream, 0.04f);
            },
            Vector3::right));
        // The walls stand on the floor band, hence y + 0.2, and end at y + 1.7, where the next
        // band begins.
        AddStorey(e, n, shell, {front, sides, back, sides}, y + 0.2f, y + 1.7f, sand, bronze, true);
        e.push_back(Element(
            "Balconies" + n,
            [=](Kit& k) {
                // The two middle windows of the row of four. The row must keep at least three
                // entries, as index 2 is read unchecked.
                for (int w : {1, 2}) {
                    const Opening& o = front[static_cast<std::size_t>(w)];
                    k.Panel(f.front, o.u0 - 0.2f, o.u1 + 0.2f, y + 0.2f, y + 0.3f, 0, 0.55f, cream, 0.03f);
                    k.Panel(f.front, o.u0 - 0.2f, o.u1 + 0.2f, y + 0.75f, y + 0.81f, 0.47f, 0.55f, bronze);
                    // Balusters every 0.2, between the balcony slab and the rail. For the window
                    // from 1.85 to 2.65 they start at 1.68 and the sixth, at 2.68, is the last,
                    // since 2.88 is past the limit of 2.85.
                    for (float u = o.u0 - 0.17f; u <= o.u1 + 0.2f; u += 0.2f)
                        k.Panel(f.front, u, u + 0.04f, y + 0.3f, y + 0.75f, 0.49f, 0.53f, bronze);
                }
            },
            Vector3::back));
    }
    // The top storey's walls end at 7.5, so the slab, from 7.4 to 7.6, encloses their upper edge.
    AddFlatRoof(e, W, D, 7.4f, roof, cream);
    e.push_back(Element("Water Tank", [=](Kit& k) {
        k.builder().Cylinder(0.55f, 1.0f,
                             {{1.6f, 8.1f, 1.2f}, engine::Quaternion::identity, {0.78f, 0.80f, 0.84f}}, 14);
        // The lid's centre is the tank's centre plus half of each height: 8.1 + 0.5 + 0.05 = 8.65.
        k.builder().Cylinder(0.6f, 0.1f, {{1.6f, 8.65f, 1.2f}, engine::Quaternion::identity, bronze}, 14);
    }));
    e.push_back(Element("Sign Posts", [=](Kit& k) {
        // The posts rise from the roof's top at 7.6 to 8.4, 0.1 into the sign board, which starts
        // at 8.3.
        k.Slab({-1.5f, 8.0f, -1.2f}, {0.14f, 0.8f, 0.14f}, bronze, 0.02f)
            .Slab({1.5f, 8.0f, -1.2f}, {0.14f, 0.8f, 0.14f}, bronze, 0.02f);
    }));
    e.push_back(Element(
        "Sign Board",
        [=](Kit& k) {
            k.Slab({0, 8.85f, -1.2f}, {4.0f, 1.1f, 0.16f}, red, 0.06f);
        },
        Vector3::right));
    e.push_back(Element(
        "Sign Letters",
        [=](Kit& k) {
            // z -1.28 is the board's front face, -1.2 less half its 0.16 thickness; the letters
            // stand out from there toward the crew. At this cell size the word is 2.85 wide on a
            // 4.0 board.
            k.Letters("HOTEL", {0, 8.85f, -1.28f}, 0.15f, 0.07f, gold);
        },
        Vector3::right));
    return plan;
}

// Heights stack up: foundation to 0.3, floor to 0.4, brick walls to 2.6, floor band to 2.8, upper
// walls to 4.8 and the ridge at 6.5. The gables and both roof planes depend on the last two
// numbers.
HousePlan HomePlan() {
    const Color brick{0.74f, 0.30f, 0.22f};
    const Color cream{0.98f, 0.92f, 0.78f};
    const Color tiles{0.58f, 0.20f, 0.16f};
    const Color green{0.20f, 0.56f, 0.36f};
    const Color dark{0.30f, 0.24f, 0.24f};
    constexpr float W = 6.0f, D = 4.8f;
    const Footprint f = Around(W, D);
    const Facade right = Inset(f.right, kWall), left = Inset(f.left, kWall);
    const Opening door{2.55f, 3.45f, 0.4f, 2.2f};
    // Three bays of 2.0; the middle one is skipped for the door, whose centre is at 3.0. The
    // windows span 0.5 to 1.5 and 4.5 to 5.5.
    const std::vector<Opening> groundFront = WindowRow(f.front, 3, 1.0f, 1.1f, 2.1f, 1);
    const auto groundSides = WindowRow(right, 2, 0.8f, 1.1f, 2.1f);
    const auto groundBack = WindowRow(f.back, 3, 0.9f, 1.1f, 2.1f);
    const auto upperFront = WindowRow(f.front, 3, 0.8f, 3.3f, 4.35f);
    const auto upperSides = WindowRow(right, 2, 0.7f, 3.3f, 4.35f);
    const auto upperBack = WindowRow(f.back, 3, 0.8f, 3.3f, 4.35f);
    // As in the hotel, the door is added to the wall's cut-outs but kept out of `ground`, so it
    // gets neither panes nor glazing bars.
    std::vector<Opening> withDoor = groundFront;
    withDoor.push_back(door);
    const Shell shell = ShellOf(f);
    const Openings ground{groundFront, groundSides, groundBack, groundSides};
    const Openings upper{upperFront, upperSides, upperBack, upperSides};

    HousePlan plan{"House", -20.0f, {W, 8.0f, D}, {}};
    auto& e = plan.elements;
    e.push_back(Element("Foundation", [=](Kit& k) {
        k.Slab({0, 0.15f, 0}, {W + 0.4f, 0.3f, D + 0.4f}, kConcrete);
    }));
    e.push_back(Element(
        "Floor",
        [=](Kit& k) {
            k.Slab({0, 0.35f, 0}, {W - 0.1f, 0.1f, D - 0.1f}, kWood, 0.02f);
        },
        Vector3::right));
    e.push_back(Element("Front Wall", [=](Kit& k) { k.Wall(f.front, 0.4f, 2.6f, kWall, withDoor, brick); }));
    e.push_back(Element("Side and Back Walls", [=](Kit& k) {
        k.Wall(right, 0.4f, 2.6f, kWall, groundSides, brick)
            .Wall(left, 0.4f, 2.6f, kWall, groundSides, brick);
        k.Wall(f.back, 0.4f, 2.6f, kWall, groundBack, brick);
    }));
    e.push_back(Element("Door", [=](Kit& k) {
        k.Frames(f.front, {door}, kWhiteTrim, false);
        k.Panel(f.front, door.u0, door.u1, door.v0, door.v1, -0.16f, -0.08f, green, 0.02f);
        // The knob starts at -0.08, the front face of the door leaf, and ends level with the
        // wall's face. If the leaf moves, the knob must follow.
        k.Panel(f.front, 3.2f, 3.3f, 1.2f, 1.3f, -0.08f, 0.0f, {1.0f, 0.82f, 0.2f});
    }));
    e.push_back(Element("Window Frames", [=](Kit& k) { FramesAround(k, shell, ground, kWhiteTrim); }));
    e.push_back(Glass("Window Panes", [=](Kit& k) { PanesAround(k, shell, ground); }));
    e.push_back(Element(
        "Porch Deck",
        [=](Kit& k) {
            k.Slab({0, 0.17f, -D * 0.5f - 0.6f}, {2.6f, 0.34f, 1.2f}, kWood, 0.03f);
            // The step reaches 0.025 under the deck's front edge, from z -3.575 against -3.6, so
            // no gap opens between them.
            k.Slab({0, 0.07f, -D * 0.5f - 1.4f}, {1.3f, 0.14f, 0.45f}, kConcrete, 0.03f);
        },
        Vector3::back));
    e.push_back(Element("Porch Posts", [=](Kit& k) {
        // The posts fill exactly the height from the deck's top at 0.34 to the porch roof's
        // underside at 2.5: centre 1.42, half height 1.08.
        k.Slab({-1.15f, 1.42f, -D * 0.5f - 1.05f}, {0.16f, 2.16f, 0.16f}, kWhiteTrim, 0.03f);
        k.Slab({1.15f, 1.42f, -D * 0.5f - 1.05f}, {0.16f, 2.16f, 0.16f}, kWhiteTrim, 0.03f);
    }));
    e.push_back(Element(
        "Porch Roof",
        [=](Kit& k) {
            k.Slab({0, 2.58f, -D * 0.5f - 0.6f}, {2.9f, 0.16f, 1.5f}, tiles, 0.05f);
        },
        Vector3::back));
    e.push_back(Element(
        "Floor Band",
        [=](Kit& k) {
            k.Slab({0, 2.7f, 0}, {W + 0.12f, 0.2f, D + 0.12f}, kWhiteTrim, 0.04f);
        },
        Vector3::right));
    e.push_back(
        Element("Upper Front Wall", [=](Kit& k) { k.Wall(f.front, 2.8f, 4.8f, kWall, upperFront, cream); }));
    e.push_back(Element("Upper Side and Back Walls", [=](Kit& k) {
        k.Wall(right, 2.8f, 4.8f, kWall, upperSides, cream).Wall(left, 2.8f, 4.8f, kWall, upperSides, cream);
        k.Wall(f.back, 2.8f, 4.8f, kWall, upperBack, cream);
    }));
    e.push_back(Element("Upper Frames", [=](Kit& k) { FramesAround(k, shell, upper, kWhiteTrim); }));
    e.push_back(Glass("Upper Panes", [=](Kit& k) { PanesAround(k, shell, upper); }));
    e.push_back(Element(
        "Shutters",
        [=](Kit& k) {
            for (const Opening& o : upperFront) {
                // The 0.12 gap clears the 0.09 wide frame. The windows are 0.8 wide in bays of
                // 2.0, so the outermost shutter starts at 0.1; windows wider than 1.0 would push
                // it past the end of the wall.
                k.Panel(f.front, o.u0 - 0.5f, o.u0 - 0.12f, o.v0, o.v1, 0, 0.05f, green, 0.015f);
                k.Panel(f.front, o.u1 + 0.12f, o.u1 + 0.5f, o.v0, o.v1, 0, 0.05f, green, 0.015f);
            }
        },
        Vector3::right));
    for (float side : {-1.0f, 1.0f}) {
        e.push_back(Element(side < 0 ? "Left Gable" : "Right Gable", [=](Kit& k) {
            // The turn points the prism's z along x, so its first size, the house's depth, runs
            // from front to back and the wall thickness runs along x. The centre is half that
            // thickness in from the side, flush with the wall below.
            k.builder().Prism({D, 1.7f, kWall}, {{side * (W * 0.5f - kWall * 0.5f), 4.8f + 0.85f, 0},
                                                 engine::Quaternion::LookRotation(Vector3::right),
                                                 cream});
            // The quarter turn about z lays the disc against the gable, with its centre 0.02
            // outside the wall's face so that it stands out.
            k.builder().Cylinder(
                0.28f, 0.06f,
                {{side * (W * 0.5f + 0.02f), 5.3f, 0}, engine::Quaternion::Euler(0, 0, 90), kWhiteTrim}, 12);
        }));
    }
    // The eave is at the back wall's top and the ridge at 4.8 + 1.7 = 6.5, level with the gables'
    // tips. The extra 0.5 of width overhangs each gable by 0.25. The direction is this plane's own
    // way up, the mirror of kSlopeUpFront.
    e.push_back(Element(
        "Back Roof", [=](Kit& k) { k.RoofPlane(W + 0.5f, D * 0.5f, 4.8f, 0, 6.5f, 0.16f, 0.4f, tiles); },
        Vector3(0, 1.7f, -2.4f).Normalized()));
    e.push_back(Element(
        "Front Roof", [=](Kit& k) { k.RoofPlane(W + 0.5f, -D * 0.5f, 4.8f, 0, 6.5f, 0.16f, 0.4f, tiles); },
        kSlopeUpFront));
    e.push_back(Element(
        "Ridge",
        [=](Kit& k) {
            // The planes meet along their undersides, so their upper edges stand about 0.18 apart.
            // This 0.34 wide cap covers the groove.
            k.Slab({0, 6.62f, 0}, {W + 0.55f, 0.16f, 0.34f}, dark, 0.04f);
        },
        Vector3::right));
    e.push_back(Element("Chimney", [=](Kit& k) {
        // The foot, at 5.3, is below the roof, whose underside is at about 5.86 at z 0.9; the
        // slope therefore cuts the shaft without leaving a gap on the low side.
        k.Slab({1.6f, 6.3f, 0.9f}, {0.62f, 2.0f, 0.62f}, brick, 0.04f);
    }));
    e.push_back(Element("Chimney Cap", [=](Kit& k) {
        k.Slab({1.6f, 7.36f, 0.9f}, {0.8f, 0.14f, 0.8f}, dark, 0.03f);
    }));
    return plan;
}

// Heights stack up: foundation to 0.3, ground walls to 2.3, two storeys of 2.0 to 6.3, then the
// roof slab to 6.5. The middle bay of the front has no windows on any floor: the entrance fills it
// below, the cross above.
HousePlan HospitalPlan() {
    const Color white{0.95f, 0.96f, 0.98f};
    const Color blue{0.28f, 0.55f, 0.88f};
    const Color slab{0.80f, 0.82f, 0.86f};
    const Color red{0.90f, 0.12f, 0.14f};
    const Color asphalt{0.36f, 0.38f, 0.42f};
    constexpr float W = 7.0f, D = 4.6f;
    const Footprint f = Around(W, D);
    const Facade right = Inset(f.right, kWall), left = Inset(f.left, kWall);
    const Opening entrance{2.9f, 4.1f, 0.3f, 2.0f};
    // Five bays of 1.4; index 2 has its middle at 3.5, which is also the middle of the entrance.
    const auto groundFront = WindowRow(f.front, 5, 0.85f, 0.9f, 1.9f, 2);
    std::vector<Opening> withEntrance = groundFront;
    withEntrance.push_back(entrance);
    const auto groundBack = WindowRow(f.back, 5, 0.85f, 0.9f, 1.9f);
    const auto groundSides = WindowRow(right, 3, 0.7f, 0.9f, 1.9f);
    const Shell shell = ShellOf(f);
    const Openings ground{groundFront, groundSides, groundBack, groundSides};

    HousePlan plan{"Hospital", -20.0f, {W, 8.5f, D}, {}};
    auto& e = plan.elements;
    e.push_back(Element("Foundation", [=](Kit& k) {
        k.Slab({0, 0.15f, 0}, {W + 0.4f, 0.3f, D + 0.4f}, kConcrete);
    }));
    e.push_back(Element(
        "Ground Slab",
        [=](Kit& k) {
            k.Slab({0, 0.33f, 0}, {W - 0.1f, 0.06f, D - 0.1f}, slab, 0.02f);
        },
        Vector3::right));
    e.push_back(Element("Ground Walls", [=](Kit& k) {
        k.Wall(right, 0.3f, 2.3f, kWall, groundSides, white)
            .Wall(left, 0.3f, 2.3f, kWall, groundSides, white);
        k.Wall(f.back, 0.3f, 2.3f, kWall, groundBack, white);
    }));
    e.push_back(
        Element("Ground Front", [=](Kit& k) { k.Wall(f.front, 0.3f, 2.3f, kWall, withEntrance, white); }));
    e.push_back(Element("Ground Frames", [=](Kit& k) { FramesAround(k, shell, ground, blue, false); }));
    e.push_back(Glass("Ground Glass", [=](Kit& k) { PanesAround(k, shell, ground); }));
    e.push_back(Element("Sliding Doors", [=](Kit& k) {
        k.Frames(f.front, {entrance}, blue, false);
        // The leaves overlap between 3.48 and 3.52, with the second set 0.02 further out, so that
        // their faces do not share a plane there.
        k.Panel(f.front, 2.95f, 3.52f, 0.3f, 2.0f, -0.14f, -0.08f, kGlass)
            .Panel(f.front, 3.48f, 4.05f, 0.3f, 2.0f, -0.12f, -0.06f, kGlass);
    }));
    e.push_back(Element("Canopy Columns", [=](Kit& k) {
        k.Slab({-1.3f, 1.25f, -D * 0.5f - 1.3f}, {0.2f, 2.2f, 0.2f}, white, 0.04f);
        k.Slab({1.3f, 1.25f, -D * 0.5f - 1.3f}, {0.2f, 2.2f, 0.2f}, white, 0.04f);
    }));
    e.push_back(Element(
        "Canopy",
        [=](Kit& k) {
            k.Slab({0, 2.45f, -D * 0.5f - 0.75f}, {3.2f, 0.2f, 1.5f}, blue, 0.06f);
            // A thin strip on the canopy's front edge: that edge is at 1.5 in front of the wall,
            // and the strip runs from there to 1.54.
            k.Slab({0, 2.45f, -D * 0.5f - 1.52f}, {1.0f, 0.12f, 0.04f}, white);
        },
        Vector3::back));
    for (int floor = 0; floor < 2; ++floor) {
        const float y = 2.3f + 2.0f * static_cast<float>(floor);
        const std::string n = fmt::format(" {}", floor + 2);
        // Leaves the middle bay blank on both upper floors, where the cross board goes; the back
        // row keeps all five windows.
        const auto front = WindowRow(f.front, 5, 0.85f, y + 0.7f, y + 1.7f, 2);
        const auto back = WindowRow(f.back, 5, 0.85f, y + 0.7f, y + 1.7f);
        const auto sides = WindowRow(right, 3, 0.7f, y + 0.7f, y + 1.7f);
        e.push_back(Element(
            "Stripe" + n,
            [=](Kit& k) {
                // Blue outside, a plain floor inside.
                const Footprint band = Around(W + 0.12f, D + 0.12f);
                // The band's faces lie 0.06 outside the walls and its panels reach 0.3 inward,
                // slightly past the edge of the plain floor, so the two join without a gap.
                for (const Facade& side : {band.front, band.right, band.back, band.left})
                    k.Panel(side, 0, side.length, y, y + 0.2f, -0.3f, 0, blue, 0.03f);
                // Its top is at y + 0.18, 0.02 below the stripe's, so the two surfaces do not
                // coincide.
                k.Slab({0, y + 0.09f, 0}, {W - 0.45f, 0.18f, D - 0.45f}, slab, 0.0f);
            },
            Vector3::right));
        AddStorey(e, n, shell, {front, sides, back, sides}, y + 0.2f, y + 2.0f, white, blue, false);
    }
    // The board crosses the stripe at 4.3 to 4.5, which stands 0.06 out of the wall. Its own 0.08
    // is enough to cover that; a thinner board would let the stripe show through.
    e.push_back(Element("Cross Board",
                        [=](Kit& k) { k.Panel(f.front, 2.9f, 4.1f, 3.0f, 5.9f, 0, 0.08f, white, 0.04f); }));
    e.push_back(Element(
        "Red Cross",
        [=](Kit& k) {
            // Both bars start on the board's face at 0.08 and share the centre (3.5, 4.5), each
            // 1.1 long and 0.4 wide, so the arms come out equal.
            k.Panel(f.front, 3.3f, 3.7f, 3.95f, 5.05f, 0.08f, 0.16f, red, 0.03f);
            k.Panel(f.front, 2.95f, 4.05f, 4.3f, 4.7f, 0.08f, 0.16f, red, 0.03f);
        },
        Vector3::up, Reveal::Remove));
    AddFlatRoof(e, W, D, 6.3f, slab, blue);
    e.push_back(Element("Helipad", [=](Kit& k) {
        // The discs are layered: the smaller asphalt disc lies over the yellow one and leaves a
        // yellow rim. Its top has to stay higher than the yellow disc's, or the two would flicker
        // or the rim would become a full disc.
        k.builder().Cylinder(1.35f, 0.1f, {{-1.3f, 6.55f, 0.2f}, engine::Quaternion::identity, asphalt}, 20);
        k.builder().Cylinder(1.1f, 0.02f,
                             {{-1.3f, 6.61f, 0.2f}, engine::Quaternion::identity, {0.98f, 0.85f, 0.2f}}, 20);
        k.builder().Cylinder(1.0f, 0.03f, {{-1.3f, 6.62f, 0.2f}, engine::Quaternion::identity, asphalt}, 20);
    }));
    e.push_back(Element(
        "Helipad Letter",
        [=](Kit& k) {
            // The two uprights stand 0.35 either side of the pad's centre at x -1.3, and the 0.7
            // crossbar joins their middles. Moving the pad means moving all three slabs.
            for (float x : {-1.65f, -0.95f}) k.Slab({x, 6.65f, 0.2f}, {0.16f, 0.04f, 1.1f}, white, 0.0f);
            k.Slab({-1.3f, 6.65f, 0.2f}, {0.7f, 0.04f, 0.16f}, white, 0.0f);
        },
        Vector3::forward));
    e.push_back(Element("Rooftop Units", [=](Kit& k) {
        // Both units rest on the roof slab's top: 6.85 - 0.35 and 6.7 - 0.2 are each 6.5. The dark
        // cover starts at 7.2, where the larger unit ends.
        k.Slab({2.1f, 6.85f, 0.9f}, {1.2f, 0.7f, 0.9f}, slab, 0.06f);
        k.Slab({2.1f, 7.24f, 0.9f}, {0.9f, 0.08f, 0.6f}, asphalt, 0.02f);
        k.Slab({2.3f, 6.7f, -0.6f}, {0.8f, 0.4f, 0.8f}, slab, 0.05f);
    }));
    return plan;
}

}  // namespace content::houses
