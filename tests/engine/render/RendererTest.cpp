// Renderers: the shared list and the renderer's own copies, per-slot overrides, the draw list with its
// extra slots, world bounds, and the skinned renderer's blend-shape weights.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    // Puts a filter and a renderer on one object, since the renderer takes its mesh from the
    // filter beside it. Mesh and materials are passed as plain pointers and stay owned by the
    // caller.
    MeshRenderer* MakeRenderer(const char* name, Mesh* mesh, std::vector<Material*> materials) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    Runtime rt;
    std::unique_ptr<Mesh> cube = Mesh::Box(Vector3::one);
    Material wall, trim;
};

TEST_F(RendererTest, OwnCopiesAreMadeOnceAndLeaveTheSharedMaterialAlone) {
    wall.SetName("Wall");
    MeshRenderer* first = MakeRenderer("first", cube.get(), {&wall, &trim});
    MeshRenderer* second = MakeRenderer("second", cube.get(), {&wall});

    // Asking for materials replaces each authored material in the list with a copy that belongs to
    // this renderer. From then on the shared list returns those copies too, and asking again gives
    // the same pointers instead of new copies.
    const std::vector<Material*> copies = first->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], &wall);
    EXPECT_NE(copies[1], &trim);
    EXPECT_EQ(copies[0]->name(), "Wall (Instance)");
    EXPECT_EQ(first->materials(), copies);
    EXPECT_EQ(first->sharedMaterials(), copies);

    copies[0]->EnableKeyword("CLIP_PLANE");
    EXPECT_FALSE(wall.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_EQ(second->sharedMaterial(), &wall);

    // A slot given an authored material again gets a fresh copy of it; the copies it kept stay.
    first->SetSharedMaterials({copies[0], &trim, &wall});
    // Slot 0 holds a copy the renderer already owns, so it is kept. Slot 1 holds the authored trim
    // again and gets a new copy, even though an earlier copy of trim exists; slot 2 is copied for
    // the first time.
    const std::vector<Material*> again = first->materials();
    EXPECT_EQ(again[0], copies[0]);
    EXPECT_NE(again[1], &trim);
    EXPECT_NE(again[1], copies[1]);
    EXPECT_NE(again[2], &wall);
    EXPECT_TRUE(first->Owns(again[2]));
}

TEST_F(RendererTest, PropertyBlocksBelongToOneSlotOfOneRenderer) {
    // Both slots use the same material, so an override stored in the material instead of the slot
    // would leak into the other slot and the other renderer.
    MeshRenderer* renderer = MakeRenderer("r", cube.get(), {&wall, &wall});
    MeshRenderer* other = MakeRenderer("o", cube.get(), {&wall});
    EXPECT_FALSE(renderer->HasPropertyBlock());

    MaterialPropertyBlock block;
    block.SetFloat("_Glow", 2.0f);
    renderer->SetPropertyBlock(block, 1);

    MaterialPropertyBlock read;
    // Filled beforehand to show that reading a slot replaces what the block held: slot 0 has no
    // overrides, so the stale value must vanish.
    read.SetFloat("_Stale", 1.0f);
    renderer->GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.isEmpty());
    renderer->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetFloat("_Glow"), 2.0f);
    // This renderer has a single slot, so index 1 lies past its list; the read still gives an
    // empty block.
    other->GetPropertyBlock(read, 1);
    EXPECT_TRUE(read.isEmpty());
    EXPECT_TRUE(renderer->HasPropertyBlock());
    EXPECT_FALSE(wall.HasProperty("_Glow"));

    // An empty block clears the slot's overrides.
    renderer->SetPropertyBlock(MaterialPropertyBlock(), 1);
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(RendererTest, SlotsBeyondTheSubMeshesDrawTheLastOneAgain) {
    Mesh twoParts;
    twoParts.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    twoParts.SetTriangles({0, 1, 2}, 0);
    twoParts.SetTriangles({0, 2, 3}, 1);
    Material shine;
    MeshRenderer* renderer = MakeRenderer("r", &twoParts, {&wall, &trim, &shine});

    MaterialPropertyBlock all;
    all.SetFloat("_Glow", 1.0f);
    all.SetColor("_Tint", Color::red);
    // Set without an index, the block applies to the whole renderer. A slot's own block is laid
    // over it value by value: slot 2 keeps the red tint from here but takes its glow of 5 from its
    // own block, while slot 0 keeps the glow of 1.
    renderer->SetPropertyBlock(all);
    MaterialPropertyBlock slot2;
    slot2.SetFloat("_Glow", 5.0f);
    renderer->SetPropertyBlock(slot2, 2);

    const auto items = renderer->DrawList();
    ASSERT_EQ(items.size(), 3u);
    // Two sub-meshes but three materials: slot 2 falls back to the last sub-mesh, index 1, which
    // is therefore drawn twice, once with trim and once with shine.
    const int subMeshes[] = {0, 1, 1};
    const Material* materials[] = {&wall, &trim, &shine};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].mesh, &twoParts);
        EXPECT_EQ(items[i].subMesh, subMeshes[i]);
        EXPECT_EQ(items[i].materialIndex, static_cast<int>(i));
        EXPECT_EQ(items[i].material, materials[i]);
        EXPECT_EQ(items[i].overrides.GetColor("_Tint"), Color::red);
    }
    EXPECT_EQ(items[0].overrides.GetFloat("_Glow"), 1.0f);
    EXPECT_EQ(items[2].overrides.GetFloat("_Glow"), 5.0f);

    // No mesh, nothing to draw.
    renderer->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_TRUE(renderer->DrawList().empty());
}

TEST_F(RendererTest, WorldBoundsEncloseTheMeshWhereItStands) {
    auto slab = Mesh::Box({2.0f, 1.0f, 4.0f}, {0.0f, 0.5f, 0.0f});
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    MeshRenderer* renderer = MakeRenderer("slab", slab.get(), {&wall});
    // False keeps the local pose, so the slab takes on its parent's place and turn instead of
    // staying where it was in the world.
    renderer->transform()->SetParent(parent->transform(), false);
    renderer->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});

    EXPECT_EQ(renderer->localBounds(), slab->bounds());
    // A quarter turn about y swaps the x and z extents; the scale doubles the height.
    const Bounds world = renderer->bounds();
    // The local centre (0, 0.5, 0) is doubled in height to (0, 1, 0), which the turn about y
    // leaves alone, and then moved by 10 along x. The local extents (1, 0.5, 2) become (1, 1, 2)
    // by scale and (2, 1, 1) by the turn.
    EXPECT_EQ(world.center, Vector3(10.0f, 1.0f, 0.0f));
    EXPECT_EQ(world.extents, Vector3(2.0f, 1.0f, 1.0f));

    renderer->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    // Without a mesh the bounds shrink to a point at the object's position, rather than at the
    // world's origin.
    EXPECT_EQ(renderer->bounds(), Bounds({10.0f, 0.0f, 0.0f}, Vector3::zero));
}

TEST_F(RendererTest, SkinnedRendererKeepsWeightsForTheShapesOfItsMeshAndDrawsThem) {
    LogCapture log;
    auto body = Mesh::Box(Vector3::one);
    // Both shapes lift each vertex by one unit, so the expected result can be read straight off
    // the weights. Their indices follow the order of adding: Scale is 0 and Puddle is 1.
    const std::vector<Vector3> offsets(body->vertices().size(), Vector3::up);
    body->AddBlendShape("Scale", offsets);
    body->AddBlendShape("Puddle", offsets);
    auto* skinned = GameObject::Create("puddle")->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(body.get());

    skinned->SetBlendShapeWeight(1, 40.0f);
    EXPECT_EQ(skinned->GetBlendShapeWeight(1), 40.0f);
    EXPECT_EQ(skinned->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The mesh has shapes 0 and 1 only. Writing past the end and reading index -1 log one error
    // each, and the bad read gives zero.
    skinned->SetBlendShapeWeight(2, 10.0f);
    EXPECT_EQ(skinned->GetBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // Drawn with the weighted shape: 40 % of its one-unit lift, and bounds to match.
    const Mesh* drawn = skinned->DrawnMesh();
    // The weighted pose goes into a mesh of its own, because other renderers may draw the shared
    // one and must not see it deformed.
    ASSERT_NE(drawn, body.get());
    for (std::size_t v = 0; v < drawn->vertices().size(); ++v)
        EXPECT_EQ(drawn->vertices()[v], body->vertices()[v] + Vector3(0.0f, 0.4f, 0.0f)) << "vertex " << v;
    EXPECT_EQ(drawn->triangles(), body->triangles());
    EXPECT_EQ(skinned->bounds(), Bounds({0.0f, 0.4f, 0.0f}, Vector3::one));
    // Posed again only when a weight moves; with no weight left it draws the shared mesh itself.
    const std::vector<Vector3>* posedList = &drawn->vertices();
    // The address of the vertex data shows whether the mesh was posed anew: setting the same
    // weight of 40 again must leave it in place, and a changed weight must not.
    const void* posedData = posedList->data();
    skinned->SetBlendShapeWeight(1, 40.0f);
    EXPECT_EQ(skinned->DrawnMesh()->vertices().data(), posedData);
    skinned->SetBlendShapeWeight(0, 50.0f);
    EXPECT_NE(skinned->DrawnMesh()->vertices().data(), posedData);
    // Weights add up: 50 % of one lift and 40 % of the other give 0.9, measured from the untouched
    // mesh and not from the previous pose.
    EXPECT_EQ(skinned->DrawnMesh()->vertices()[0], body->vertices()[0] + Vector3(0.0f, 0.9f, 0.0f));
    skinned->SetBlendShapeWeight(0, 0.0f);
    skinned->SetBlendShapeWeight(1, 0.0f);
    EXPECT_EQ(skinned->DrawnMesh(), body.get());

    auto plain = Mesh::Box(Vector3::one);
    skinned->SetSharedMesh(plain.get());
    skinned->SetSharedMesh(body.get());
    EXPECT_EQ(skinned->GetBlendShapeWeight(1), 0.0f);
}

}  // namespace
}  // namespace engine
