// One shake per target, in array order; a target content left empty is passed over.
#include "interface/ShakeUI.h"

#include "engine/ui/UiTweens.h"

using engine::ui::UiTweens;

void ShakeUI::PlayOnce() {
    for (const engine::Ref<engine::ui::RectTransform>& ref : _objectsToShake)
        if (auto* target = ref.get())
            UiTweens::ShakeAnchorPos(target, duration, {strenght, strenght}, vibrato, randomnes, fadeOut,
                                     engine::ShakeRandomness::Full)
                .SetSnapping(snapping);
}
