// A money pop-up template for tests: the sum's label, the "$" beside it, and the given money channel.
#pragma once

#include <string>

#include "core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "interface/PopUp.h"

namespace Game::test {

inline engine::Template* MakePopUpTemplate(const std::string& asset, GameEvent* moneyChanged) {
    return engine::Resources::Create<engine::Template>(
        asset, "MoneyPopUp", [moneyChanged](engine::GameObject& root) {
            auto* popUp = root.AddComponent<PopUp>();
            popUp->_text =
                engine::GameObject::Create("Sum", root.transform())->AddComponent<engine::ui::Text>();
            popUp->_dollarText =
                engine::GameObject::Create("Dollar", root.transform())->AddComponent<engine::ui::Text>();
            popUp->_dollarText->SetText("$");
            popUp->_onMoneyCountCHange = moneyChanged;
        });
}

}  // namespace Game::test
