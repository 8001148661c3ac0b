// Overall colours come from the game's palette (content/Palette.cpp), so neighbouring levels never share
// one; from level 3 on the cap becomes a hard hat, so a player tells levels apart at a glance.
#include "content/WorkerSkins.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/PersonMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "workers/CharacterSkinData.h"
#include "workers/EquipObject.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipObject;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinData;

enum class Headgear { Cap, HardHat };

struct Look {
    Headgear headgear;
    Color headgearColor;
    int build;
};

const Look kLooks[kWorkerSkinCount] = {
    {Headgear::Cap, {0.86f, 0.18f, 0.2f}, 0},       // orange, red cap
    {Headgear::Cap, {1.0f, 0.84f, 0.2f}, 0},         // green, yellow cap
    {Headgear::HardHat, {1.0f, 0.84f, 0.16f}, 0},   // blue, yellow hat
    {Headgear::HardHat, {0.97f, 0.97f, 0.95f}, 1},  // red, white hat
    {Headgear::HardHat, {1.0f, 0.55f, 0.12f}, 1},    // purple, orange hat
    {Headgear::HardHat, {0.66f, 0.9f, 0.2f}, 1},    // teal, lime hat
    {Headgear::HardHat, {0.97f, 0.97f, 0.95f}, 2},  // navy, white hat
    {Headgear::HardHat, {0.9f, 0.16f, 0.18f}, 2},   // charcoal, red hat
    {Headgear::HardHat, {1.0f, 0.76f, 0.1f}, 2},     // white, gold hat
    {Headgear::HardHat, {0.16f, 0.16f, 0.2f}, 2},    // gold, black hat
};

engine::Material* Paint(const std::string& name, const Color& color) {
    if (auto* existing = engine::Resources::Load<engine::Material>(name)) return existing;
    auto* material = engine::Resources::Create<engine::Material>(name);
    material->SetColor(color);
    return material;
}

// Boxes merged into one mesh, one sub-mesh per colour.
engine::Mesh* Boxes(const std::string& name,
                    const std::vector<std::vector<std::pair<Vector3, Vector3>>>& bySlot) {
    if (auto* existing = engine::Resources::Load<engine::Mesh>(name)) return existing;
    auto mesh = std::make_unique<engine::Mesh>(name);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::vector<int>> triangles(bySlot.size());
    for (std::size_t slot = 0; slot < bySlot.size(); ++slot)
        for (const auto& [center, size] : bySlot[slot]) {
            const auto box = engine::Mesh::Box(size, center);
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), box->vertices().begin(), box->vertices().end());
            normals.insert(normals.end(), box->normals().begin(), box->normals().end());
            for (int index : box->GetTriangles(0)) triangles[slot].push_back(base + index);
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetSubMeshCount(static_cast<int>(bySlot.size()));
    for (std::size_t slot = 0; slot < bySlot.size(); ++slot)
        mesh->SetTriangles(std::move(triangles[slot]), static_cast<int>(slot));
    return engine::Resources::Add(name, std::move(mesh));
}

// A piece worn on a bone, placed in the bone's own space.
const engine::Template* Piece(const std::string& name, engine::HumanBodyBones bone, engine::Mesh* mesh,
                              std::vector<engine::Material*> materials) {
    if (auto* existing = engine::Resources::Load<engine::Template>(name)) return existing;
    return engine::Resources::Create<engine::Template>(
        name, name, [bone, mesh, materials](engine::GameObject& root) {
            auto* equip = root.AddComponent<EquipObject>();
            equip->_hasParentBone = true;
            equip->_parentBodyPart = bone;
            root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            root.AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
        });
}

// Head-bone space: the head's top is 0.46 above the neck joint, its face towards +z.
engine::Mesh* CapMesh() {
    return Boxes("WorkerCap", {{{{0.0f, 0.5f, -0.01f}, {0.53f, 0.13f, 0.47f}},
                                {{0.0f, 0.455f, 0.29f}, {0.46f, 0.04f, 0.2f}},
                                {{0.0f, 0.575f, -0.01f}, {0.09f, 0.03f, 0.09f}}}});
}

engine::Mesh* HardHatMesh() {
    return Boxes("WorkerHardHat", {{{{0.0f, 0.53f, 0.0f}, {0.55f, 0.17f, 0.5f}},
                                    {{0.0f, 0.64f, 0.0f}, {0.43f, 0.06f, 0.39f}},
                                    {{0.0f, 0.455f, 0.03f}, {0.65f, 0.04f, 0.6f}},
                                    {{0.0f, 0.67f, 0.0f}, {0.09f, 0.04f, 0.45f}}}});
}

}  // namespace

engine::Material* SkinToneMaterial() { return Paint("WorkerSkinTone", {0.96f, 0.78f, 0.62f}); }
engine::Material* DarkMaterial() { return Paint("WorkerDark", {0.24f, 0.2f, 0.22f}); }

engine::Material* OutlineMaterial() {
    constexpr char kName[] = "WorkerOutline";
    if (auto* existing = engine::Resources::Load<engine::Material>(kName)) return existing;
    auto* material = engine::Resources::Create<engine::Material>(kName, engine::Outline::kShader);
    material->SetColor({1.0f, 0.96f, 0.62f});  // a warm white rim, clear against grass and bench
    material->SetFloat(engine::Outline::kWidthProperty, 0.06f);
    return material;
}

const engine::Template* HammerTemplate() {
    // Hand-bone space: the grip in the fist, the handle pointing forward, the head across it.
    engine::Mesh* mesh = Boxes("WorkerHammer", {{{{0.0f, -0.06f, 0.16f}, {0.05f, 0.05f, 0.42f}}},
                                                {{{0.0f, -0.06f, 0.38f}, {0.09f, 0.26f, 0.1f}}}});
    return Piece("WorkerHammerTool", engine::HumanBodyBones::RightHand, mesh,
                 {Paint("WorkerHammerHandle", {0.62f, 0.42f, 0.24f}),
                  Paint("WorkerHammerHead", {0.55f, 0.58f, 0.62f})});
}

void RegisterWorkerSkins() {
    for (int level = 1; level <= kWorkerSkinCount; ++level) {
        const std::string name = "WorkerSkin" + std::to_string(level);
        if (engine::Resources::Load<CharacterSkinData>(name)) continue;
        const Look& look = kLooks[level - 1];
        auto* skin = engine::Resources::Create<CharacterSkinData>(name);
        skin->Material = Paint("WorkerOverall" + std::to_string(level), Color::white);  // the palette's colour
        skin->Mesh = PersonBodyMesh(look.build);
        const bool cap = look.headgear == Headgear::Cap;
        skin->EquipObjects = {Piece((cap ? "WorkerCap" : "WorkerHardHat") + std::to_string(level),
                                    engine::HumanBodyBones::Head, cap ? CapMesh() : HardHatMesh(),
                                    {Paint("WorkerHeadgear" + std::to_string(level), look.headgearColor)})};
    }
    PickGamePalette();
}

}  // namespace content
