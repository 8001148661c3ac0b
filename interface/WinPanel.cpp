// The win panel's text from the stored level number.
#include "interface/WinPanel.h"

#include <fmt/format.h>

#include "core/Saving.h"

void WinPanel::SetWinText() {
    if (_winPanelText)
        _winPanelText->SetText(fmt::format(
            "LEVEL {} COMPLETE !", Game::Scripts::Runtime::SavingSystem::Saving::CurrentLevelNumber()));
}
