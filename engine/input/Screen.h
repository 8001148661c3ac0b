// The phone's screen as game code sees it: its size in pixels and the safe area clear of notches and rounded
// corners. The window backend sets both; headless runs keep the portrait default.
#pragma once

#include <optional>

#include "engine/input/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return width_; }
    static int height() { return height_; }
    // Sizes below one pixel are raised to one, so nothing downstream divides by zero.
    static void SetResolution(int width, int height);

    // The whole screen unless the backend reported insets.
    static Rect safeArea() { return safeArea_.value_or(Rect(0, 0, float(width_), float(height_))); }
    static void SetSafeArea(const Rect& area) { safeArea_ = area; }
    static void ClearSafeArea() { safeArea_.reset(); }

    // Back to the portrait default with no insets (for tests and backends that start over).
    static void Reset();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline std::optional<Rect> safeArea_;
};

}  // namespace engine
