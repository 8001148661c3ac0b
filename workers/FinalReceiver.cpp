// The hop, the turn and the squash start together and run on their own; nothing waits for them.
#include "workers/FinalReceiver.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "workers/AnimationModule.h"
#include "workers/AnimatorHelper.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void FinalReceiver::OnLevelComplete() {
    onReceived();
    Owner()->GetModule<AnimationModule>()->Animator()->SetBool(_levelCompleteAnimation, true);

    engine::Transform* self = transform();
    const float duration = _finalJumpAnimDuration;
    engine::Tweens::Jump(self, self->position(), 2.0f, 1, duration).SetEase(engine::Ease::InOutSine);

    engine::Vector3 facing = -engine::Camera::main()->transform()->forward();
    facing.y = 0.0f;
    facing = facing.Normalized();  // zero when it is 1e-5 long or less
    const engine::Vector3 euler = engine::Quaternion::LookRotation(facing, engine::Vector3::up).EulerAngles();
    engine::Tweens::Rotate(self, euler, duration).SetEase(engine::Ease::InOutSine);

    const engine::Vector3 scale = self->localScale();
    engine::Tweens::Scale(self, {scale.x, scale.y * 0.75f, scale.z}, duration * 0.5f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

void FinalReceiver::OnDisable() {
    // A pooled worker handed out again must not start in the celebration pose.
    AnimationModule* animation = nullptr;
    if (Owner() && Owner()->TryGetModule<AnimationModule>(animation) && animation->Animator())
        animation->Animator()->SetBool(_levelCompleteAnimation, false);
}

std::vector<std::string> FinalReceiver::GetAnimatorBools() const {
    return AnimatorHelper::GetAnimatorBools(this);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
