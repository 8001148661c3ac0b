// Boxes per bone, coloured by sub-mesh. The arms sit just outside the torso of each build, so a broader
// worker still swings its arms clear of its body.
#include "content/PersonMesh.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

namespace {

using engine::HumanBodyBones;
using engine::Vector3;

// The values double as row numbers in PersonSkeleton and as the bone index stored with each
// vertex, so both lists must keep the same order: kLeftUpperArm is 3, and row 3 there is
// LeftUpperArm.
enum BoneIndex {
    kHips,
    kChest,
    kHead,
    kLeftUpperArm,
    kLeftLowerArm,
    kLeftHand,
    kRightUpperArm,
    kRightLowerArm,
    kRightHand,
    kLeftUpperLeg,
    kLeftLowerLeg,
    kRightUpperLeg,
    kRightLowerLeg,
    kBoneCount
};

// The number is the HumanBodyBones value, not the BoneIndex.
std::string BoneName(HumanBodyBones bone) { return "Bone" + std::to_string(static_cast<int>(bone)); }

// Grows by half of what the torso's width gains per build, so the gap stays the same. Build 2: the
// arm's centre is at 0.42 and its sleeve starts at 0.345, 0.015 outside the torso's side at 0.33.
float ArmX(int build) { return 0.34f + 0.04f * static_cast<float>(build); }

// Gathers boxes into shared vertex lists with one triangle list per material slot. Make moves the
// lists out, so a builder yields a single mesh.
class Builder {
public:
    void Box(int bone, int slot, const Vector3& center, const Vector3& size) {
        const auto box = engine::Mesh::Box(size, center);
        // Taken before the box's vertices are appended: its triangles count from its own first
        // vertex and must be shifted. With 24 vertices already in, index 2 becomes 26.
        const int base = static_cast<int>(vertices_.size());
        for (const Vector3& v : box->vertices()) vertices_.push_back(v);
        for (const Vector3& n : box->normals()) normals_.push_back(n);
        // One bone per vertex, with no blending, so each box moves as a rigid piece.
        for (std::size_t i = 0; i < box->vertices().size(); ++i) bones_.push_back(bone);
        for (int index : box->GetTriangles(0))
            triangles_[static_cast<std::size_t>(slot)].push_back(base + index);
    }
    // Left and right at once, mirrored across the body's middle.
    void Pair(int leftBone, int rightBone, int slot, const Vector3& rightCenter, const Vector3& size) {
        // Mirroring the centre is enough, because a box is symmetric; the triangles keep their
        // winding.
        Box(leftBone, slot, {-rightCenter.x, rightCenter.y, rightCenter.z}, size);
        Box(rightBone, slot, rightCenter, size);
    }
    std::unique_ptr<engine::Mesh> Make(const std::string& name) {
        auto mesh = std::make_unique<engine::Mesh>(name);
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetSubMeshCount(3);
        for (int s = 0; s < 3; ++s) mesh->SetTriangles(std::move(triangles_[static_cast<std::size_t>(s)]), s);
        mesh->SetBoneIndices(std::move(bones_));
        // Bind poses are the rest joints without rotation, in skeleton order. They must agree with
        // where BuildPersonSkeleton puts the bones, or the body would be distorted even at rest.
        std::vector<engine::Mesh::BindPose> poses;
        for (const PersonBone& bone : PersonSkeleton())
            poses.push_back({bone.joint, engine::Quaternion::identity});
        mesh->SetBindPoses(std::move(poses));
        return mesh;
    }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<int> bones_;
    std::vector<int> triangles_[3];
};

// Positions are in the body's space with the soles at y = 0 and the face toward +z. The build
// changes only the torso, hips and belt, the arms' distance and the pouch; the head, legs and all
// heights stay put, so one skeleton fits.
std::unique_ptr<engine::Mesh> MakeBody(int build) {
    const float b = static_cast<float>(build);
    const float torsoWidth = 0.5f + 0.08f * b;
    const float torsoDepth = 0.32f + 0.06f * b;
    const float armX = ArmX(build);
    Builder m;
    // Hips and belt.
    m.Box(kHips, kOverallSlot, {0.0f, 0.57f, 0.0f}, {torsoWidth - 0.04f, 0.16f, torsoDepth - 0.02f});
    // Slightly larger than both neighbours, so it covers the seam at y = 0.65 where hips and torso
    // meet and its faces don't coincide with theirs.
    m.Box(kHips, kDarkSlot, {0.0f, 0.655f, 0.0f}, {torsoWidth + 0.02f, 0.05f, torsoDepth + 0.02f});
    if (build >= 1)  // a tool pouch on the belt
        m.Box(kHips, kDarkSlot, {torsoWidth * 0.3f, 0.58f, torsoDepth * 0.5f + 0.03f}, {0.14f, 0.14f, 0.06f});
    // Torso with a bib pocket, and the neck.
    m.Box(kChest, kOverallSlot, {0.0f, 0.86f, 0.0f}, {torsoWidth, 0.42f, torsoDepth});
    // Placed from the torso's depth so it stays on the front in every build: at build 2 the front
    // is at 0.22 and the pocket spans 0.22 to 0.24.
    m.Box(kChest, kDarkSlot, {0.0f, 0.93f, torsoDepth * 0.5f + 0.01f}, {0.18f, 0.11f, 0.02f});
    m.Box(kChest, kSkinToneSlot, {0.0f, 1.08f, 0.0f}, {0.17f, 0.06f, 0.15f});
    // The big head: face, nose, ears and eyes.
    m.Box(kHead, kSkinToneSlot, {0.0f, 1.32f, 0.0f}, {0.5f, 0.44f, 0.44f});
    m.Box(kHead, kSkinToneSlot, {0.0f, 1.28f, 0.245f}, {0.08f, 0.09f, 0.07f});
    m.Box(kHead, kSkinToneSlot, {-0.26f, 1.3f, 0.0f}, {0.04f, 0.11f, 0.11f});
    m.Box(kHead, kSkinToneSlot, {0.26f, 1.3f, 0.0f}, {0.04f, 0.11f, 0.11f});
    // The face ends at z = 0.22; the eyes reach 0.232, so they stand just clear of it.
    m.Box(kHead, kDarkSlot, {-0.11f, 1.36f, 0.222f}, {0.06f, 0.08f, 0.02f});
    m.Box(kHead, kDarkSlot, {0.11f, 1.36f, 0.222f}, {0.06f, 0.08f, 0.02f});
    // Arms: sleeves, bare forearms, hands.
    m.Pair(kLeftUpperArm, kRightUpperArm, kOverallSlot, {armX, 0.9f, 0.0f}, {0.15f, 0.26f, 0.17f});
    // The top of the box lies on the elbow joint: 0.69 plus half of 0.2 is 0.79, as in
    // PersonSkeleton. Moving one without the other would make the forearm turn about the wrong
    // point.
    m.Pair(kLeftLowerArm, kRightLowerArm, kSkinToneSlot, {armX, 0.69f, 0.0f}, {0.13f, 0.2f, 0.13f});
    m.Pair(kLeftHand, kRightHand, kSkinToneSlot, {armX, 0.54f, 0.0f}, {0.15f, 0.12f, 0.15f});
    // Legs and boots.
    m.Pair(kLeftUpperLeg, kRightUpperLeg, kOverallSlot, {0.13f, 0.39f, 0.0f}, {0.2f, 0.28f, 0.22f});
    m.Pair(kLeftLowerLeg, kRightLowerLeg, kOverallSlot, {0.13f, 0.19f, 0.0f}, {0.18f, 0.16f, 0.2f});
    // The boots have no bone of their own and follow the lower legs; the forward offset makes the
    // toes stick out.
    m.Pair(kLeftLowerLeg, kRightLowerLeg, kDarkSlot, {0.13f, 0.06f, 0.03f}, {0.21f, 0.12f, 0.28f});
    return m.Make("WorkerBody" + std::to_string(build));
}

}  // namespace

const std::vector<PersonBone>& PersonSkeleton() {
    // One skeleton for every build: broader bodies hang their arms a little further out from the same
    // shoulders.
    static const std::vector<PersonBone> skeleton = {
        {HumanBodyBones::Hips, -1, {0.0f, 0.52f, 0.0f}},
        {HumanBodyBones::Chest, kHips, {0.0f, 0.66f, 0.0f}},
        {HumanBodyBones::Head, kChest, {0.0f, 1.08f, 0.0f}},
        {HumanBodyBones::LeftUpperArm, kChest, {-0.34f, 1.02f, 0.0f}},
        {HumanBodyBones::LeftLowerArm, kLeftUpperArm, {-0.34f, 0.79f, 0.0f}},
        {HumanBodyBones::LeftHand, kLeftLowerArm, {-0.34f, 0.6f, 0.0f}},
        {HumanBodyBones::RightUpperArm, kChest, {0.34f, 1.02f, 0.0f}},
        {HumanBodyBones::RightLowerArm, kRightUpperArm, {0.34f, 0.79f, 0.0f}},
        {HumanBodyBones::RightHand, kRightLowerArm, {0.34f, 0.6f, 0.0f}},
        {HumanBodyBones::LeftUpperLeg, kHips, {-0.13f, 0.52f, 0.0f}},
        {HumanBodyBones::LeftLowerLeg, kLeftUpperLeg, {-0.13f, 0.27f, 0.0f}},
        {HumanBodyBones::RightUpperLeg, kHips, {0.13f, 0.52f, 0.0f}},
        {HumanBodyBones::RightLowerLeg, kRightUpperLeg, {0.13f, 0.27f, 0.0f}},
    };
    return skeleton;
}

// The build's number is the cache key, so all callers asking for one build share a single mesh,
// and a change to it shows on each of them.
engine::Mesh* PersonBodyMesh(int build) {
    const std::string name = "WorkerBody" + std::to_string(build);
    if (auto* existing = engine::Resources::Load<engine::Mesh>(name)) return existing;
    return engine::Resources::Add(name, MakeBody(build));
}

void BuildPersonSkeleton(engine::GameObject& body, engine::Animator& animator,
                         engine::SkinnedMeshRenderer& renderer) {
    std::vector<engine::Transform*> bones;
    for (const PersonBone& bone : PersonSkeleton()) {
        // The parent's transform is already in the list because the skeleton names parents before
        // children.
        engine::Transform* parent =
            bone.parent < 0 ? body.transform() : bones[static_cast<std::size_t>(bone.parent)];
        const Vector3 parentJoint =
            bone.parent < 0 ? Vector3::zero : PersonSkeleton()[static_cast<std::size_t>(bone.parent)].joint;
        engine::GameObject* object = engine::GameObject::Create(BoneName(bone.bone), parent);
        // Joints are given in the body's space, so the parent's joint is subtracted: the left
        // elbow at y 0.79 under a shoulder at 1.02 gets a local y of -0.23. This holds because no
        // bone is rotated here.
        object->transform()->SetLocalPosition(bone.joint - parentJoint);
        bones.push_back(object->transform());
        animator.SetBoneTransform(bone.bone, object->transform());
    }
    // Same order as the mesh's bone indices and bind poses; the first entry is the hips, the
    // skeleton's only root.
    renderer.bones = bones;
    renderer.rootBone = bones.front();
}

}  // namespace content
