// Framing the field: the sphere fits the narrower way of the free part of the screen, the focus lands where
// that part's centre is, and a change of screen size refits the main camera at the end of the frame; the
// free part lies inside the safe area, so notches and a raised shop push the field back, not under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFit.h"

namespace engine {
namespace {

class CameraFitTest : public ::testing::Test {
protected:
    CameraFitTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 17, -22});
        eye->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 2, -1) - Vector3(0, 17, -22)));
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
    }
    ~CameraFitTest() override { Screen::Reset(); }

    CameraFit* Fit(const CameraFit::Window& portrait, const CameraFit::Window& landscape) {
        GameObject* rig = GameObject::Create("Rig", nullptr, false);
        auto* fit = rig->AddComponent<CameraFit>();
        fit->focus = {0, 2, -1};
        fit->portrait = portrait;
        fit->landscape = landscape;
        rig->SetActive(true);
        return fit;
    }

    Runtime rt;
    Camera* camera = nullptr;
};

TEST_F(CameraFitTest, TheSphereFitsTheNarrowerWayOfTheFreeWindow) {
    struct Row {
        float aspect;
        Vector2 share;
        float halfAngle;  // degrees, of the way that governs
    };
    const float tan25 = std::tan(25.0f * 3.14159265f / 180.0f);
    for (const Row& row : {Row{0.5625f, {1, 1}, std::atan(tan25 * 0.5625f)},    // portrait: across
                           Row{1.7778f, {1, 1}, 25.0f * 3.14159265f / 180.0f},  // landscape: up and down
                           Row{1.7778f, {0.3f, 1}, std::atan(tan25 * 1.7778f * 0.3f)},  // a narrow window
                           Row{1.0f, {1, 0.5f}, std::atan(tan25 * 0.5f)}}) {
        SCOPED_TRACE(testing::Message() << "aspect " << row.aspect);
        EXPECT_NEAR(CameraFit::FitDistance(2.0f, 50.0f, row.aspect, row.share),
                    2.0f / std::sin(row.halfAngle), 1e-3f);
    }
}

TEST_F(CameraFitTest, PortraitKeepsTheViewAndLandscapePutsTheFocusAtItsWindowsCentre) {
    Screen::SetResolution(540, 960);
    // The radius the portrait view fits exactly from 25.81 units away.
    Fit({{1, 0.62f}, {0, 0}, 6.548f}, {{0.78f, 0.74f}, {-0.2f, -0.24f}, 8.2f});
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), {0, 17, -22}), 0.01f);

    Screen::SetResolution(960, 540);
    rt.Step();
    const Vector3 onScreen = camera->WorldToScreenPoint({0, 2, -1});
    EXPECT_NEAR(onScreen.x, (1.0f - 0.2f) * 0.5f * 960.0f, 1.0f);
    EXPECT_NEAR(onScreen.y, (1.0f - 0.24f) * 0.5f * 540.0f, 1.0f);
    // Its forward is the scene's: only the position moved.
    EXPECT_LT(Vector3::Distance(camera->transform()->forward(),
                                (Vector3(0, 2, -1) - Vector3(0, 17, -22)).Normalized()),
              1e-4f);
    EXPECT_NEAR(onScreen.z, CameraFit::FitDistance(8.2f, 50.0f, 960.0f / 540.0f, {0.78f, 0.74f}), 0.01f);
}

TEST_F(CameraFitTest, TheFreeWindowLiesInsideTheSafeArea) {
    struct Row {
        const char* name;
        int width, height;
        Rect safe;
    };
    const CameraFit::Window portrait{{1, 0.62f}, {0, 0}, 6.548f};
    const CameraFit::Window landscape{{0.78f, 0.74f}, {-0.2f, -0.24f}, 8.2f};
    const Row rows[] = {
        {"notch and raised shop", 540, 960, {0, 60, 540, 820}},
        {"deep notch", 540, 960, {0, 0, 540, 828}},
        {"landscape, notch on the left", 960, 540, {88, 30, 872, 510}},
    };
    Fit(portrait, landscape);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen::SetResolution(row.width, row.height);
        Screen::SetSafeArea(row.safe);
        rt.Step();
        const bool wide = row.width > row.height;
        const CameraFit::Window& window = wide ? landscape : portrait;
        const float w = float(row.width), h = float(row.height);
        // The window's centre, taken as a share of the safe area rather than of the screen.
        const float x = row.safe.x + (1.0f + window.centre.x) * 0.5f * row.safe.width;
        const float y = row.safe.y + (1.0f + window.centre.y) * 0.5f * row.safe.height;
        const Vector3 onScreen = camera->WorldToScreenPoint({0, 2, -1});
        EXPECT_NEAR(onScreen.x, x, 1.0f);
        EXPECT_NEAR(onScreen.y, y, 1.0f);
        // Shrunk alike both ways, by the narrower share the safe area leaves.
        const float shrink = std::min(row.safe.width / w, row.safe.height / h);
        const Vector2 share{window.share.x * shrink, window.share.y * shrink};
        EXPECT_NEAR(onScreen.z, CameraFit::FitDistance(window.radius, 50.0f, w / h, share), 0.01f);
    }
    Screen::ClearSafeArea();
    Screen::SetResolution(540, 960);
    rt.Step();
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), {0, 17, -22}), 0.01f)
        << "back without insets";
}

}  // namespace
}  // namespace engine
