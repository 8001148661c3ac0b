// The debug panel's console: the SDK's captured log, shown again on each new message.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"

namespace engine::ui {
class Text;
}

namespace QuillarySDK {

class QuillaryConsole : public engine::Behaviour {
public:
    // Bound in content.
    void CleanConsole();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    engine::ui::Text* _console = nullptr;
    engine::Callback<>::Token _subscription = 0;
};

}  // namespace QuillarySDK
