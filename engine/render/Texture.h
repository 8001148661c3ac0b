// An image a material or property block can point at by property name. The render model keeps only its
// identity and size; pixels are the window backend's business.
#pragma once

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class Texture : public Asset {
public:
    explicit Texture(std::string name = {}, int width = 0, int height = 0)
        : Asset(std::move(name)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace engine
