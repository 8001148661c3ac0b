// Screen size and safe area, set by the window backend.
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    safeArea_.reset();
}

}  // namespace engine
