// A house: the owner of the house modules of one level's building, composed when it starts.
#pragma once

#include "core/ModulesInitializer.h"

namespace Game::Scripts::Runtime::Building {

class House : public Modules::ModulesInitializer<House> {
public:
    void Start() override { Init(this); }
    void ForceInit() { Init(this); }
};

}  // namespace Game::Scripts::Runtime::Building
