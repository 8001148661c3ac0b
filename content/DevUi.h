// The plain look of the developer tools' interface: boxes, labels and buttons, anchored at a point of their
// parent. Developer panels are not the game's face, so they keep to this one flat style.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace content::dev {

inline const engine::Color kPanel{0.1f, 0.1f, 0.14f, 0.94f};
inline const engine::Color kButton{0.35f, 0.55f, 0.95f, 1.0f};
inline const engine::Color kRow{0.18f, 0.19f, 0.24f, 1.0f};

// Painted when a colour is given.
engine::GameObject* Box(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 at, engine::Vector2 size, const engine::Color* paint = nullptr);
// Centred in its parent at `at`.
engine::ui::Text* Text(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const std::string& text, int fontSize);
engine::ui::Button* Button(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size, const std::string& caption,
                           int fontSize = 34);

}  // namespace content::dev
