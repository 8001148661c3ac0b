// Props of the game scene with their small components: turbine rotors turn a fixed amount each physics
// step, the rotor's beacon keeps level, the booth's sign faces the camera, and the booth door swings on the
// animator's "OpenDoor" as the door states of its animator would.
#include "content/SiteProps.h"

#include <string>

#include "construction/CameraSwitcher.h"
#include "construction/LockRotation.h"
#include "construction/LookAtCamera.h"
#include "construction/OnMouseTap.h"
#include "construction/RotateTurbine.h"
#include "content/GameAssets.h"
#include "core/GameEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraFit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "workers/Booth.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

// The field the camera keeps in view: bench, zones and house round the point the camera looks at, and the
// part of the screen it may fill between the interface's bars. On the portrait phone the radius puts the
// camera where the scene placed it.
const Vector3 kFieldCentre{0.0f, 2.0f, -1.0f};
// Portrait: the bars take the top and bottom. Landscape: the shop stands down the right side and the bars
// across the top, so the field sits left of the shop and below the bars.
const engine::CameraFit::Window kPortraitWindow{{1.0f, 0.62f}, {0.0f, 0.0f}, 6.548f};
const engine::CameraFit::Window kLandscapeWindow{{0.78f, 0.72f}, {-0.2f, -0.24f}, 7.4f};

// Degrees a rotor turns each physics step: 100 a second at the 0.02 s step, a lazy turn that still reads.
constexpr float kRotorStep = 2.0f;
constexpr float kDoorOpenAngle = -105.0f;
constexpr float kDoorSwingSpeed = 420.0f;  // degrees a second

engine::GameObject* Block(engine::Transform* parent, const std::string& name, const Vector3& at,
                          const Vector3& size, const Color& color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    const std::string meshName =
        "Prop" + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
    engine::Mesh* mesh = engine::Resources::Load<engine::Mesh>(meshName);
    if (!mesh) mesh = engine::Resources::Add(meshName, engine::Mesh::Box(size));
    const std::string paintName =
        "Prop" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
    engine::Material* paint = engine::Resources::Load<engine::Material>(paintName);
    if (!paint) {
        paint = engine::Resources::Create<engine::Material>(paintName);
        paint->SetColor(color);
    }
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
    return object;
}

// Stands in for the door's animation states: the hinge swings open while "OpenDoor" is set, shut after.
class DoorSwing : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;

protected:
    void Update() override {
        const float target = animator && animator->GetBool("OpenDoor") ? kDoorOpenAngle : 0.0f;
        if (angle_ == target) return;
        angle_ = engine::Mathf::MoveTowards(angle_, target, kDoorSwingSpeed * engine::Time::deltaTime());
        transform()->SetLocalEulerAngles({0.0f, angle_, 0.0f});
    }

private:
    float angle_ = 0.0f;
};

void BuildMeadow() {
    // Far wider than any view, just under the yard and in the yard's own paint, so no edge of the ground
    // ever shows.
    engine::GameObject* meadow =
        Block(nullptr, "Meadow", {0.0f, -0.3f, 20.0f}, {260.0f, 0.2f, 260.0f}, {0.55f, 0.7f, 0.45f});
    if (auto* yard = engine::Resources::Load<engine::Material>("Ground"))
        meadow->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(yard);
}

void BuildTurbine(const std::string& name, const Vector3& at, float height, float turn, bool beacon) {
    const Color white{0.94f, 0.95f, 0.97f};
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0.0f, turn, 0.0f});
    root->AddComponent<OnMouseTap>();
    Block(root->transform(), "Mast", {0.0f, height * 0.5f, 0.0f}, {0.35f, height, 0.35f}, white);
    Block(root->transform(), "Nacelle", {0.0f, height, 0.1f}, {0.6f, 0.6f, 1.2f}, white);
    engine::GameObject* rotor = engine::GameObject::Create("Rotor", root->transform());
    rotor->transform()->SetLocalPosition({0.0f, height, -0.6f});
    auto* turning = rotor->AddComponent<RotateTurbine>();
    turning->_rotateDirection = {0.0f, 0.0f, kRotorStep};
    turning->SetVisualOnly(true);
    Block(rotor->transform(), "Hub", {0.0f, 0.0f, 0.0f}, {0.45f, 0.45f, 0.3f}, {0.85f, 0.3f, 0.25f});
    for (int blade = 0; blade < 3; ++blade) {
        engine::GameObject* arm = engine::GameObject::Create("Arm", rotor->transform());
        arm->transform()->SetLocalEulerAngles({0.0f, 0.0f, 120.0f * float(blade)});
        Block(arm->transform(), "Blade", {0.0f, 1.5f, 0.0f}, {0.32f, 2.8f, 0.08f}, white);
    }
    // The nearest turbine's beacon rides the hub but stays level, as a lamp hung on a bearing would.
    if (!beacon) return;
    engine::GameObject* lamp =
        Block(rotor->transform(), "Beacon", {0.0f, 0.0f, -0.2f}, {0.18f, 0.3f, 0.18f}, {1.0f, 0.85f, 0.2f});
    auto* level = lamp->AddComponent<LockRotation>();
    level->_rotation = {0.0f, turn, 0.0f};
    level->SetVisualOnly(true);
}

Booth* BuildBooth(const Vector3& at) {
    const Color wall{0.27f, 0.55f, 0.9f};
    engine::GameObject* root = engine::GameObject::Create("Booth");
    root->transform()->SetPosition(at);
    auto* booth = root->AddComponent<Booth>();
    booth->_animator = root->AddComponent<engine::Animator>();
    Block(root->transform(), "Walls", {0.0f, 1.2f, 0.0f}, {2.2f, 2.4f, 2.2f}, wall);
    Block(root->transform(), "Roof", {0.0f, 2.55f, 0.0f}, {2.6f, 0.3f, 2.6f}, {0.9f, 0.32f, 0.25f});
    // The door hangs on a hinge at its left edge, on the face toward the bench.
    engine::GameObject* hinge = engine::GameObject::Create("Hinge", root->transform());
    hinge->transform()->SetLocalPosition({-0.55f, 0.0f, -1.12f});
    auto* swing = hinge->AddComponent<DoorSwing>();
    swing->animator = booth->_animator;
    swing->SetVisualOnly(true);
    Block(hinge->transform(), "Door", {0.55f, 0.9f, 0.0f}, {1.1f, 1.8f, 0.08f}, {0.98f, 0.8f, 0.2f});
    engine::GameObject* spot = engine::GameObject::Create("SpawningSpot", root->transform());
    spot->transform()->SetLocalPosition({0.0f, 0.0f, -1.8f});
    booth->SpawningSpot = spot->transform();
    engine::GameObject* sign =
        Block(root->transform(), "Sign", {0.0f, 3.3f, 0.0f}, {1.6f, 0.7f, 0.08f}, {0.98f, 0.8f, 0.2f});
    sign->AddComponent<Game::Scripts::Runtime::LookAtCamera>()->SetVisualOnly(true);

    // A new hire walks out of the booth: its door opens for each one.
    engine::GameObject* listenerObject =
        engine::GameObject::Create("OnHireOpenDoor", root->transform(), false);
    auto* listener = listenerObject->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channels::kHireButtonTap);
    const engine::Ref<Booth> boothRef = booth;
    listener->response.Add([boothRef] {
        if (boothRef) boothRef->OpenDoorAnim();
    });
    listenerObject->SetActive(true);
    return booth;
}

void FrameTheField() {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->AddComponent<CameraSwitcher>();
    auto* fit = rig->AddComponent<engine::CameraFit>();
    fit->focus = kFieldCentre;
    fit->portrait = kPortraitWindow;
    fit->landscape = kLandscapeWindow;
}

}  // namespace

void BuildSiteProps() {
    BuildMeadow();
    BuildTurbine("TurbineEast", {7.5f, 0.0f, 11.0f}, 7.0f, -15.0f, true);
    BuildTurbine("TurbineWest", {-9.0f, 0.0f, 15.0f}, 8.0f, 10.0f, false);
    BuildTurbine("TurbineFar", {1.5f, 0.0f, 24.0f}, 9.0f, 0.0f, false);
    BuildBooth({-7.0f, 0.0f, 7.5f});
    FrameTheField();
}

}  // namespace content
