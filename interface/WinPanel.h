// The win panel: "LEVEL 7 COMPLETE !" for the stored level number, written when it first shows and on
// request.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class WinPanel : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::Text* _winPanelText = nullptr;

    void SetWinText();
    void Start() override { SetWinText(); }
};
