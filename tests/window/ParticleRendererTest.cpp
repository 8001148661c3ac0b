// Particles as the window draws them: small round dots in their system's colour (or, for confetti, each in
// one colour of its list) where the simulation has carried them, hidden by the opaque scene in front of
// them, and gone once the system is cleared.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

class ParticleRendererTest : public WindowFixture {
protected:
    ParticleSystem* AddSystem(const Vector3& at, const Color& color, float speed, float rate = 200.0f) {
        GameObject* object = GameObject::Create("Sparks");
        object->transform()->SetPosition(at);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.startColor = color;
        system->main.startSpeed = speed;
        system->main.startSize = 0.4f;
        system->main.startLifetime = 10.0f;
        system->emission.rateOverTime = rate;
        return system;
    }
};

TEST_F(ParticleRendererTest, ParticlesShowInTheirColourAlongTheirFlight) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    const Color red{0.9f, 0.1f, 0.1f};
    ParticleSystem* system = AddSystem({0, 0, 0}, red, 2.0f);
    FrameImage frame;
    for (int i = 0; i < 30; ++i) frame = Frame();  // half a second: they have risen about a unit

    EXPECT_GT(backend_->scene().particles().particlesDrawn(), 50);
    EXPECT_EQ(backend_->scene().particles().particlesDrawn(), system->particleCount());
    for (float y : {0.1f, 0.5f}) {
        auto [x, py] = PixelOf({0, y, 0});
        EXPECT_TRUE(Near(frame.ColorAt(x, py), red)) << "at height " << y;
    }
    for (const Vector3& beyond : {Vector3{0, 2, 0}, Vector3{1.5f, 0.5f, 0}, Vector3{0, -0.6f, 0}}) {
        auto [x, y] = PixelOf(beyond);
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << beyond.x << "," << beyond.y;
    }

    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    frame = Frame();
    auto [x, y] = PixelOf({0, 0.1f, 0});
    EXPECT_TRUE(Near(frame.ColorAt(x, y), Background()));
    EXPECT_EQ(backend_->scene().particles().particlesDrawn(), 0);
}

TEST_F(ParticleRendererTest, TheyBlendOverTheSceneAndHideBehindIt) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    const Color grey{0.5f, 0.5f, 0.5f};
    AddBox({0, 1, 1}, {4, 2, 0.2f}, AddMaterial(grey));   // a wall just behind the emitters
    AddBox({1.5f, 1, -2}, {1, 2, 1}, AddMaterial(grey));  // a post in front of the right one
    // Still, and one at a time, so a single half-transparent square lies over the wall.
    const Color glow{1.0f, 1.0f, 0.0f, 0.5f};
    ParticleSystem* open = AddSystem({-1, 1, 0}, glow, 0.0f, 30.0f);
    ParticleSystem* hidden = AddSystem({1.5f, 1, 0}, glow, 0.0f, 30.0f);
    FrameImage frame;
    for (int i = 0; i < 10 && open->particleCount() == 0; ++i) frame = Frame();
    ASSERT_EQ(open->particleCount(), 1);
    ASSERT_EQ(hidden->particleCount(), 1);

    auto [wx, wy] = PixelOf({-1, 1.8f, 0.9f});
    const Color wall = frame.ColorAt(wx, wy);
    auto [lx, ly] = PixelOf({-1, 1, 0});
    EXPECT_TRUE(Near(frame.ColorAt(lx, ly), {0.5f * wall.r + 0.5f, 0.5f * wall.g + 0.5f, 0.5f * wall.b}));
    auto [px, py] = PixelOf({1.5f, 1.8f, -2.5f});
    auto [rx, ry] = PixelOf({1.5f, 1, 0});
    EXPECT_TRUE(Near(frame.ColorAt(rx, ry), frame.ColorAt(px, py)));
}

TEST_F(ParticleRendererTest, AParticleIsARoundDotNotASquare) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    const Color red{0.9f, 0.1f, 0.1f};
    ParticleSystem* still = AddSystem({0, 0, 0}, red, 0.0f, 30.0f);
    still->main.startSize = 2.0f;
    FrameImage frame;
    for (int i = 0; i < 10 && still->particleCount() == 0; ++i) frame = Frame();
    ASSERT_EQ(still->particleCount(), 1);
    auto [cx, cy] = PixelOf({0, 0, 0});
    EXPECT_TRUE(Near(frame.ColorAt(cx, cy), red));
    // Inside the square but outside its circle: the corners stay the background.
    for (const Vector3& corner : {Vector3{0.9f, 0.9f, 0}, Vector3{-0.9f, -0.9f, 0}}) {
        auto [x, y] = PixelOf(corner);
        EXPECT_TRUE(Near(frame.ColorAt(x, y), Background())) << corner.x << "," << corner.y;
    }
}

TEST_F(ParticleRendererTest, ConfettiWearsTheColoursOfItsList) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    const std::vector<Color> colors = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.8f, 0.1f}, {0.1f, 0.2f, 0.9f}};
    ParticleSystem* confetti = AddSystem({0, -2, 0}, Color::white, 3.0f, 400.0f);
    confetti->main.startColors = colors;
    FrameImage frame;
    for (int i = 0; i < 20; ++i) frame = Frame();
    ASSERT_GT(confetti->particleCount(), 100);
    std::vector<int> seen(colors.size(), 0);
    int white = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            const Color at = frame.ColorAt(x, y);
            white += Near(at, Color::white);
            for (std::size_t c = 0; c < colors.size(); ++c) seen[c] += Near(at, colors[c]);
        }
    for (std::size_t c = 0; c < colors.size(); ++c) EXPECT_GT(seen[c], 5) << "colour " << c;
    EXPECT_EQ(white, 0) << "the system's own colour is not worn";
}

}  // namespace
}  // namespace engine::sdl_gl
