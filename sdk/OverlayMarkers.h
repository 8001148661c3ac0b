// Small markers of the debug overlay: a tracking-status slot that does nothing, a marker that keeps its
// object hidden in the running game, and a button that takes the focus when it starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuillarySDK {

class AttStatusComponent : public engine::Behaviour {
public:
    void OnEnable() override {}
};

class DevelopmentBuild : public engine::Behaviour {
public:
    void Start() override { gameObject()->SetActive(false); }
    void OnEnable() override { gameObject()->SetActive(false); }
};

class SelectButton : public engine::Behaviour {
public:
    void Start() override {
        if (auto* button = GetComponent<engine::ui::Button>()) button->Select();
    }
};

}  // namespace QuillarySDK
