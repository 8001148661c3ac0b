/*
 * Gives each tab button a click listener that selects its index, and swaps sprites to mark the
 * selection. Listeners live only while the component is enabled.
 */
#include "sdk/ButtonsComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QuillarySDK {

void ButtonsComponent::OnEnable() {
    _listeners.clear();
    // Tokens are stored in button order, since OnDisable pairs them by index.
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _listeners.push_back(_buttons[i]->onClick.Add([this, i] { Select(static_cast<int>(i)); }));
}

void ButtonsComponent::OnDisable() {
    for (std::size_t i = 0; i < _buttons.size() && i < _listeners.size(); ++i)
        if (_buttons[i]) _buttons[i]->onClick.Remove(_listeners[i]);
    _listeners.clear();
}

// An index outside the list leaves each button with the unselected sprite.
void ButtonsComponent::Select(int index) {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (auto* image = _buttons[i] ? _buttons[i]->GetComponent<engine::ui::Image>() : nullptr)
            image->sprite = _images[static_cast<int>(i) == index ? 1 : 0];
}

}  // namespace QuillarySDK
