// The worker's body as generated geometry: a chunky low-poly person (big head, short body) skinned rigidly
// to a small humanoid skeleton, in three builds that grow broader with the worker's level.
#pragma once

#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

namespace content {

// The body's material slots: the overall (the skin's own slot), bare skin, and boots, belt and eyes.
inline constexpr int kOverallSlot = 0;
inline constexpr int kSkinToneSlot = 1;
inline constexpr int kDarkSlot = 2;

struct PersonBone {
    engine::HumanBodyBones bone;
    int parent;             // index in the skeleton, -1 for the root
    engine::Vector3 joint;  // where it turns, in the body's space, standing at rest
};

// Parents before children; a skinned renderer's bones follow this order.
const std::vector<PersonBone>& PersonSkeleton();

// The body of build 0 (slim), 1 (regular, with a tool pouch) or 2 (burly), made once per run.
engine::Mesh* PersonBodyMesh(int build);

// Makes the skeleton's bone objects under `body`, maps them on the animator and gives them to the renderer.
void BuildPersonSkeleton(engine::GameObject& body, engine::Animator& animator,
                         engine::SkinnedMeshRenderer& renderer);

}  // namespace content
