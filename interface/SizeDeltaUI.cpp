// One resize per target, in array order; a target content left empty is passed over.
#include "interface/SizeDeltaUI.h"

#include "engine/ui/UiTweens.h"

using engine::ui::UiTweens;

void SizeDeltaUI::PlayOnce() {
    for (const engine::Ref<engine::ui::RectTransform>& ref : _objectsToScale)
        if (auto* target = ref.get()) UiTweens::SizeTo(target, endValue, duration).SetSnapping(snapping);
}
