// One punch per target, in array order; a target content left empty is passed over.
#include "interface/PunchUI.h"

#include "engine/ui/UiTweens.h"

using engine::ui::UiTweens;

void PunchUI::PlayOnce() {
    for (const engine::Ref<engine::ui::RectTransform>& ref : _objectsToPunch)
        if (auto* target = ref.get())
            UiTweens::PunchAnchorPos(target, punch, duration, vibrato, elasticity).SetSnapping(snapping);
}
