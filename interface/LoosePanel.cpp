// The lose panel's text from the stored level number.
#include "interface/LoosePanel.h"

#include <fmt/format.h>

#include "core/Saving.h"

void LoosePanel::SetLooseText() {
    if (_loosePanelText)
        _loosePanelText->SetText(fmt::format(
            "LEVEL {} LOOSE", Game::Scripts::Runtime::SavingSystem::Saving::CurrentLevelNumber()));
}
