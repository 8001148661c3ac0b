// The lose panel: "LEVEL 7 LOOSE" for the stored level number, written when it first shows and on request.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class LoosePanel : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::Text* _loosePanelText = nullptr;

    void SetLooseText();
    void Start() override { SetLooseText(); }
};
