// The scene as the window draws it: objects land where the camera's own projection puts them (perspective
// and orthographic), faces are lit by the sun and the ambient, vertex colours tint and occlude, the clip
// variant hides what lies in front of the section plane on the one copy that enables it, per-slot overrides
// and extra slots draw as the render model says, the shine adds its band of light over the element only while
// its keyword is on, and meshes and shader variants are made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

using SceneRendererTest = WindowFixture;

// A surface open to the sky (no baked occlusion): wrapped sun plus the sky and ground ambient.
Color Lit(const Color& albedo, const Vector3& normal, const SceneRenderer::Lighting& light) {
    const float wrap =
        std::clamp(Vector3::Dot(normal, -light.direction.Normalized()) * 0.5f + 0.5f, 0.0f, 1.0f);
    const float diffuse = wrap * wrap;
    const float up = normal.y * 0.5f + 0.5f;
    auto channel = [&](float a, float sky, float ground, float sun) {
        return std::min(1.0f, a * (ground + (sky - ground) * up + sun * diffuse));
    };
    return {channel(albedo.r, light.ambient.r, light.groundAmbient.r, light.color.r),
            channel(albedo.g, light.ambient.g, light.groundAmbient.g, light.color.g),
            channel(albedo.b, light.ambient.b, light.groundAmbient.b, light.color.b)};
}

struct View {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// Straight on and from the game's raised, tilted viewpoint, each both ways.
const View kViews[] = {
    {"perspective, level", false, {0, 1, -10}, {0, 0, 0}},
    {"perspective, from above", false, {0, 9, -9}, {40, 0, 0}},
    {"orthographic, level", true, {0, 1, -10}, {0, 0, 0}},
    {"orthographic, from above", true, {0, 9, -9}, {40, 0, 0}},
};

class SceneRendererProjection : public WindowFixture, public ::testing::WithParamInterface<View> {};

TEST_P(SceneRendererProjection, ObjectsLandWhereTheCameraProjectsThem) {
    const View& view = GetParam();
    Camera* camera = AddCamera(view.position, view.euler, view.orthographic);
    camera->orthographicSize = 4.0f;
    const Color grey{0.5f, 0.5f, 0.5f};
    AddBox({0, 1, 0}, {2, 2, 2}, AddMaterial(grey));
    const FrameImage frame = Frame();

    // The front face's centre, and just inside and outside its right and left edges.
    auto [cx, cy] = PixelOf({0, 1, -1});
    EXPECT_TRUE(Near(frame.ColorAt(cx, cy), Lit(grey, Vector3::back, backend_->scene().lighting)));
    for (float side : {-1.0f, 1.0f}) {
        auto [ix, iy] = PixelOf({side * 0.97f, 1, -1});
        auto [ox, oy] = PixelOf({side * 1.1f, 1, -1});
        EXPECT_FALSE(Near(frame.ColorAt(ix, iy), Background())) << "inside the edge at x " << side;
        EXPECT_TRUE(Near(frame.ColorAt(ox, oy), Background())) << "outside the edge at x " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, SceneRendererProjection, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(SceneRendererTest, FacesAreLitByTheSunAndTheAmbient) {
    AddCamera({0, 8, -8}, {45, 0, 0});
    const Color albedo{0.5f, 0.4f, 0.3f};
    AddBox({0, 1, 0}, {2, 2, 2}, AddMaterial(albedo));
    const FrameImage frame = Frame();
    const auto& light = backend_->scene().lighting;
    auto [tx, ty] = PixelOf({0, 2, 0});
    auto [fx, fy] = PixelOf({0, 1, -1});
    EXPECT_TRUE(Near(frame.ColorAt(tx, ty), Lit(albedo, Vector3::up, light)));
    EXPECT_TRUE(Near(frame.ColorAt(fx, fy), Lit(albedo, Vector3::back, light)));
}

TEST_F(SceneRendererTest, VertexColoursTintAndOccludeAndNoFaceGoesBlack) {
    AddCamera({0, 0, -8}, {0, 0, 0});
    // Two boxes side by side: the left tinted and open to the sky, the right untinted and fully occluded.
    auto paint = [](Mesh& mesh, const Color& c) {
        mesh.SetColors(std::vector<Color>(mesh.vertices().size(), c));
    };
    auto tinted = Mesh::Box({2, 2, 2});
    paint(*tinted, {1.0f, 0.5f, 0.25f, 1.0f});
    auto occluded = Mesh::Box({2, 2, 2});
    paint(*occluded, {1.0f, 1.0f, 1.0f, 0.0f});
    const Color albedo{0.8f, 0.8f, 0.8f};
    AddMesh(Keep(std::move(tinted)), {-1.5f, 0, 0}, {AddMaterial(albedo)});
    AddMesh(Keep(std::move(occluded)), {1.5f, 0, 0}, {AddMaterial(albedo)});
    const auto& light = backend_->scene().lighting;
    const FrameImage frame = Frame();

    auto [lx, ly] = PixelOf({-1.5f, 0, -1});
    EXPECT_TRUE(Near(frame.ColorAt(lx, ly), Lit({0.8f, 0.4f, 0.2f}, Vector3::back, light)));
    // No sky light at all: what is left is the sun, weakened.
    const float wrap = Vector3::Dot(Vector3::back, -light.direction.Normalized()) * 0.5f + 0.5f;
    const float sun = 0.8f * light.color.r * wrap * wrap * 0.55f;
    auto [rx, ry] = PixelOf({1.5f, 0, -1});
    EXPECT_NEAR(frame.ColorAt(rx, ry).r, sun, 0.025f);

    // A face turned straight away from the sun still shows its colour in the ambient.
    const Color away = Lit(albedo, light.direction.Normalized(), light);
    EXPECT_GT(std::min({away.r, away.g, away.b}), 0.25f);
}

TEST_F(SceneRendererTest, NothingButTheSkyWithoutACameraOrWithHiddenRenderers) {
    Material* white = AddMaterial(Color::white);
    MeshRenderer* disabled = AddBox({0, 1, 0}, {2, 2, 2}, white);
    disabled->SetEnabled(false);
    AddBox({0, 1, 0}, {2, 2, 2}, white)->gameObject()->SetActive(false);
    AddMesh(nullptr, {0, 1, 0}, {white});   // no mesh
    AddBox({0, 1, 0}, {2, 2, 2}, nullptr);  // no material
    const FrameImage noCamera = Frame();
    EXPECT_TRUE(Near(noCamera.ColorAt(kWidth / 2, kHeight / 2), Background()));

    AddCamera({0, 1, -10}, {0, 0, 0});
    const FrameImage hidden = Frame();
    EXPECT_EQ(backend_->scene().drawCalls(), 0);
    EXPECT_TRUE(Near(hidden.ColorAt(kWidth / 2, kHeight / 2), Background()));
}

struct Cut {
    const char* name;
    Vector4 plane;  // "_SectionPlane", deliberately not unit length in one case
    float shownY;   // a height on the element that stays
    float hiddenY;  // one that the plane hides
};

const Cut kCuts[] = {
    {"building up: the part above the plane is hidden", {0, 1, 0, 0}, 0.5f, 1.5f},
    {"a direction of length 2 cuts in the same place", {0, 2, 0, 0}, 0.5f, 1.5f},
    {"removing: the normal turned round hides the part below", {0, -1, 0, 0}, 1.5f, 0.5f},
};

TEST_F(SceneRendererTest, TheClipVariantHidesWhatLiesInFrontOfTheSectionPlane) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    Material* authored = AddMaterial({0.6f, 0.5f, 0.4f});
    MeshRenderer* building = AddBox({-1.5f, 1, 0}, {2, 2, 2}, authored);
    building->materials()[0]->EnableKeyword("CLIP_PLANE");  // the element's own copy only
    AddBox({1.5f, 1, 0}, {2, 2, 2}, authored);              // shares the authored material
    Shader::SetGlobalVector("_SectionPoint", {0, 1, 0, 0});
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(cut.name);
        Shader::SetGlobalVector("_SectionPlane", cut.plane);
        const FrameImage frame = Frame();
        auto [sx, sy] = PixelOf({-1.5f, cut.shownY, -1});
        auto [hx, hy] = PixelOf({-1.5f, cut.hiddenY, -1});
        EXPECT_FALSE(Near(frame.ColorAt(sx, sy), Background()));
        EXPECT_TRUE(Near(frame.ColorAt(hx, hy), Background()));
        for (float y : {0.5f, 1.5f}) {
            auto [wx, wy] = PixelOf({1.5f, y, -1});
            EXPECT_FALSE(Near(frame.ColorAt(wx, wy), Background())) << "the other element is whole at " << y;
        }
    }
    EXPECT_FALSE(authored->IsKeywordEnabled("CLIP_PLANE"));
}

TEST_F(SceneRendererTest, TheCutShowsTheElementsInside) {
    // Looking straight down into an element cut at half height: without its inner faces the sky would show.
    AddCamera({0, 10, 0}, {90, 0, 0});
    MeshRenderer* building = AddBox({0, 1, 0}, {2, 2, 2}, AddMaterial({0.6f, 0.5f, 0.4f}));
    building->materials()[0]->EnableKeyword("CLIP_PLANE");
    Shader::SetGlobalVector("_SectionPoint", {0, 1, 0, 0});
    Shader::SetGlobalVector("_SectionPlane", {0, 1, 0, 0});
    const FrameImage frame = Frame();
    auto [x, y] = PixelOf({0, 0, 0});
    EXPECT_FALSE(Near(frame.ColorAt(x, y), Background()));
}

// Two sub-meshes side by side: the left half is sub-mesh 0, the right half sub-mesh 1.
std::unique_ptr<Mesh> Halves() {
    auto left = Mesh::Box({1, 2, 2}, {-0.5f, 0, 0});
    auto right = Mesh::Box({1, 2, 2}, {0.5f, 0, 0});
    std::vector<Vector3> vertices = left->vertices();
    std::vector<Vector3> normals = left->normals();
    vertices.insert(vertices.end(), right->vertices().begin(), right->vertices().end());
    normals.insert(normals.end(), right->normals().begin(), right->normals().end());
    std::vector<int> rightTriangles = right->GetTriangles(0);
    for (int& i : rightTriangles) i += static_cast<int>(left->vertices().size());
    auto mesh = std::make_unique<Mesh>("Halves");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(left->GetTriangles(0), 0);
    mesh->SetTriangles(std::move(rightTriangles), 1);
    return mesh;
}

TEST_F(SceneRendererTest, PropertyBlocksColourTheirOwnSlot) {
    AddCamera({0, 0, -8}, {0, 0, 0});
    Material* grey = AddMaterial({0.5f, 0.5f, 0.5f});
    MeshRenderer* renderer = AddMesh(Keep(Halves()), {0, 0, 0}, {grey, grey});
    MaterialPropertyBlock red;
    red.SetColor("_Color", {0.8f, 0.1f, 0.1f});
    renderer->SetPropertyBlock(red, 1);
    const auto& light = backend_->scene().lighting;

    FrameImage frame = Frame();
    auto [lx, ly] = PixelOf({-0.5f, 0, -1});
    auto [rx, ry] = PixelOf({0.5f, 0, -1});
    EXPECT_TRUE(Near(frame.ColorAt(lx, ly), Lit({0.5f, 0.5f, 0.5f}, Vector3::back, light)));
    EXPECT_TRUE(Near(frame.ColorAt(rx, ry), Lit({0.8f, 0.1f, 0.1f}, Vector3::back, light)));

    // The renderer-wide block reaches every slot; the slot's own value still wins over it.
    MaterialPropertyBlock blue;
    blue.SetColor("_Color", {0.1f, 0.2f, 0.8f});
    renderer->SetPropertyBlock(blue);
    frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(lx, ly), Lit({0.1f, 0.2f, 0.8f}, Vector3::back, light)));
    EXPECT_TRUE(Near(frame.ColorAt(rx, ry), Lit({0.8f, 0.1f, 0.1f}, Vector3::back, light)));
    EXPECT_EQ(grey->color(), (Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(SceneRendererTest, AnExtraSlotDrawsTheLastSubMeshAgainOnTop) {
    AddCamera({0, 0, -8}, {0, 0, 0});
    const Color base{0.2f, 0.6f, 0.2f};
    const Color overlay{1.0f, 1.0f, 0.2f, 0.5f};
    AddMesh(Keep(Mesh::Box({2, 2, 2})), {0, 0, 0}, {AddMaterial(base), AddMaterial(overlay)});
    const FrameImage frame = Frame();
    EXPECT_EQ(backend_->scene().drawCalls(), 2);
    const auto& light = backend_->scene().lighting;
    const Color under = Lit(base, Vector3::back, light);
    const Color over = Lit(overlay, Vector3::back, light);
    const Color blended{under.r * 0.5f + over.r * 0.5f, under.g * 0.5f + over.g * 0.5f,
                        under.b * 0.5f + over.b * 0.5f};
    auto [x, y] = PixelOf({0, 0, -1});
    EXPECT_TRUE(Near(frame.ColorAt(x, y), blended));
}

TEST_F(SceneRendererTest, MeshesGoUpOnceAndVariantsCompileOnce) {
    AddCamera({0, 1, -12}, {0, 0, 0});
    Mesh* shared = Keep(Mesh::Box({1, 1, 1}));
    Material* plain = AddMaterial(Color::white);
    for (int i = 0; i < 4; ++i) {
        MeshRenderer* r = AddMesh(shared, {float(i) - 1.5f, 1, 0}, {plain});
        if (i % 2) r->materials()[0]->EnableKeyword("CLIP_PLANE");
    }
    // A keyword the shader never tests makes no variant of its own.
    AddMesh(shared, {0, 3, 0}, {AddMaterial(Color::white)})
        ->materials()[0]
        ->EnableKeyword("NOT_A_SHADER_KEYWORD");
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(backend_->scene().meshes().uploadCount(), 1);
    EXPECT_EQ(backend_->scene().shaders().variantCount(), 2u);
    EXPECT_EQ(backend_->scene().drawCalls(), 5);

    // New vertices go up again, and the new shape is what shows.
    auto [x, y] = PixelOf({-1.5f, 2.2f, 0});
    EXPECT_TRUE(Near(backend_->Capture().ColorAt(x, y), Background()));
    auto tall = Mesh::Box({1, 3, 1}, {0, 1, 0});
    shared->SetVertices(tall->vertices());
    shared->SetNormals(tall->normals());
    const FrameImage frame = Frame();
    EXPECT_EQ(backend_->scene().meshes().uploadCount(), 2);
    EXPECT_FALSE(Near(frame.ColorAt(x, y), Background()));
}

TEST_F(SceneRendererTest, SkinnedRenderersDrawTheirOwnMesh) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 1, 0});
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(Keep(Mesh::Box({2, 2, 2})));
    skinned->SetSharedMaterials({AddMaterial({0.5f, 0.5f, 0.5f})});
    const FrameImage frame = Frame();
    auto [x, y] = PixelOf({0, 1, -1});
    EXPECT_TRUE(
        Near(frame.ColorAt(x, y), Lit({0.5f, 0.5f, 0.5f}, Vector3::back, backend_->scene().lighting)));
}

struct Sweep {
    const char* name;
    Vector4 position;  // "_ShinePosition"
    Vector4 normal;    // "_ShineNormal"
    Vector3 lit;       // on the box's front face, on the band's plane
    Vector3 unlit;     // on the front face, beyond half the band's width
    Vector3 half;      // a quarter of the width from the plane, where the band is half as strong
};

const Sweep kSweeps[] = {
    {"a level band across the middle",
     {0, 1, 0, 0},
     {0, 1, 0, 0},
     {0.3f, 1, -1},
     {0.3f, 1.5f, -1},
     {0.3f, 0.9f, -1}},
    {"an upright band, its normal not unit length",
     {0.5f, 0, 0, 0},
     {3, 0, 0, 0},
     {0.5f, 1.5f, -1},
     {-0.1f, 1.5f, -1},
     {0.6f, 1.5f, -1}},
    {"a slanted front, as a sweep runs corner to corner",
     {0, 1, -1, 0},
     {0.57735f, 0.57735f, 0.57735f, 0},
     {0.3f, 0.7f, -1},
     {-0.6f, 0.4f, -1},
     {0.4732f, 0.7f, -1}},
};

TEST_F(SceneRendererTest, TheShineAddsItsBandOnlyWhileItsKeywordIsOn) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    const Color grey{0.5f, 0.5f, 0.5f};
    Material* shine = AddMaterial(Color::white, "Shine");
    const Color band{0.3f, 0.2f, 0.1f, 0.5f};
    shine->SetColor("_ShineColor", band);
    shine->SetFloat("_ShineWidth", 0.4f);
    // The shine comes as an extra slot over the element, drawing its one sub-mesh again.
    AddBox({0, 1, 0}, {2, 2, 2}, AddMaterial(grey))->SetSharedMaterials({AddMaterial(grey), shine});
    const Color base = Lit(grey, Vector3::back, backend_->scene().lighting);
    const Color brighter{base.r + band.r * band.a, base.g + band.g * band.a, base.b + band.b * band.a};

    for (const Sweep& sweep : kSweeps) {
        SCOPED_TRACE(sweep.name);
        Shader::SetGlobalVector("_ShinePosition", sweep.position);
        Shader::SetGlobalVector("_ShineNormal", sweep.normal);
        auto [lx, ly] = PixelOf(sweep.lit);
        auto [ux, uy] = PixelOf(sweep.unlit);
        auto [hx, hy] = PixelOf(sweep.half);
        shine->EnableKeyword("SHINE_ENABLE");
        FrameImage frame = Frame();
        EXPECT_TRUE(Near(frame.ColorAt(lx, ly), brighter));
        EXPECT_TRUE(Near(frame.ColorAt(ux, uy), base));
        EXPECT_TRUE(Near(frame.ColorAt(hx, hy), (base + brighter) * 0.5f, 0.04f));
        shine->DisableKeyword("SHINE_ENABLE");
        frame = Frame();
        EXPECT_TRUE(Near(frame.ColorAt(lx, ly), base));
    }

    // A sweep without a direction lights nothing.
    shine->EnableKeyword("SHINE_ENABLE");
    Shader::SetGlobalVector("_ShinePosition", {0, 1, -1, 0});
    Shader::SetGlobalVector("_ShineNormal", {0, 0, 0, 0});
    auto [cx, cy] = PixelOf({0, 1, -1});
    EXPECT_TRUE(Near(Frame().ColorAt(cx, cy), base));
}

TEST_F(SceneRendererTest, AShineMaterialOnItsOwnShowsNothingWithoutItsKeywordAndDefaultsItsLook) {
    AddCamera({0, 1, -10}, {0, 0, 0});
    Material* shine = AddMaterial(Color::white, "Shine");
    AddBox({0, 1, 0}, {2, 2, 2}, shine);
    Shader::SetGlobalVector("_ShinePosition", {0, 1, 0, 0});
    Shader::SetGlobalVector("_ShineNormal", {0, 1, 0, 0});
    auto [x, y] = PixelOf({0, 1, -1});
    EXPECT_TRUE(Near(Frame().ColorAt(x, y), Background()));
    // With no colour or width of its own the band is still there, added to the sky behind.
    shine->EnableKeyword("SHINE_ENABLE");
    const FrameImage frame = Frame();
    const Color lit = frame.ColorAt(x, y);
    EXPECT_GT(lit.r, Background().r + 0.2f);
    auto [ox, oy] = PixelOf({0, 1.6f, -1});
    EXPECT_TRUE(Near(frame.ColorAt(ox, oy), Background()));
}

}  // namespace
}  // namespace engine::sdl_gl
