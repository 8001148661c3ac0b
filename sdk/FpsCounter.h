// The debug panel's frame rate: one frame's rate in real time, refreshed once per refresh interval.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}

namespace QuillarySDK {

class FpsCounter : public engine::Behaviour {
public:
    // Set in content.
    float _refreshRate = 1;

    // 1 / duration in single precision, cut towards zero; 0 for a frame that took no time.
    static std::string Text(float unscaledDeltaTime);

    void OnEnable() override;
    void Update() override;

private:
    engine::ui::Text* _text = nullptr;
    float _timer = 0;
};

}  // namespace QuillarySDK
