// What the interface's attention-grabbers share: play on enable (once, or again every period until the
// component is disabled) and play once on demand. Each member says what one play does.
#pragma once

#include "engine/core/Behaviour.h"

class UiTweenBehaviour : public engine::Behaviour {
public:
    bool _onStart = true;

protected:
    // One play on every target, all at once.
    virtual void PlayOnce() = 0;
    virtual bool Repeats() const = 0;
    virtual float Period() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RepeatForever();

    engine::RoutineHandle _repeat;
};
