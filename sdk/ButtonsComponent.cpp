/*
 * Ties each tab button's click to Select while the component is enabled, and repaints the buttons'
 * sprites on selection.
 */
#include "sdk/ButtonsComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QuillarySDK {

void ButtonsComponent::OnEnable() {
    _listeners.clear();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::ui::Button* button = _buttons[i].get();
        if (!button) {
            // Left out by content or destroyed since: the other tabs still work, and it is said once.
            if (!_reportedMissing)
                engine::Log::Error("{}: tab button {} is missing", engine::Runtime::NameOf(this), i);
            _reportedMissing = true;
            continue;
        }
        // The position is captured by value because i moves on; the token is kept so that
        // OnDisable can remove this handler.
        _listeners.emplace_back(button, button->onClick.Add([this, i] { Select(static_cast<int>(i)); }));
    }
}

void ButtonsComponent::OnDisable() {
    // A button destroyed in the meantime reads as null and is skipped.
    for (const auto& [button, token] : _listeners)
        if (button) button->onClick.Remove(token);
    _listeners.clear();
}

void ButtonsComponent::Select(int index) {
    // With three buttons, index 1 gives sprites 0, 1, 0; an index outside the list leaves none
    // selected.
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (auto* image = _buttons[i] ? _buttons[i]->GetComponent<engine::ui::Image>() : nullptr)
            image->sprite = _images[static_cast<int>(i) == index ? 1 : 0];
}

}  // namespace QuillarySDK
