// Configuration assets: made in content, owned by Resources for the whole run, found by name and type.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    ~Asset() override = default;

protected:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
};

}  // namespace engine
