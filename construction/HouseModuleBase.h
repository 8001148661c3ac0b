// The base of every house module: it is given its house during the house's composition.
#pragma once

#include "core/IModule.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::Building {

class House;

class HouseModuleBase : public engine::Behaviour, public Modules::IModule<House> {
public:
    House* Owner() const override { return owner_; }
    void Init(House* owner) override {
        owner_ = owner;
        Init();
    }
    void LateInit() override = 0;

protected:
    // The module's own initialisation, right after it has been given its house.
    virtual void Init() = 0;

private:
    House* owner_ = nullptr;
};

}  // namespace Game::Scripts::Runtime::Building
