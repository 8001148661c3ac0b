/*
 * Builds flat widgets as game objects under a given parent, each starting from a box pinned to one
 * anchor point. A label is a box with text added, and a button is a painted box with a label as
 * its child. Nothing is remembered here: the caller gets the new object or component and does any
 * further wiring.
 */
#include "content/DevUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::dev {

engine::GameObject* Box(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 at, engine::Vector2 size, const engine::Color* paint) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // With both anchors on one point, sizeDelta is the box's real size, whatever the parent's
    // size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    if (paint) object->AddComponent<engine::ui::Image>()->color = *paint;
    return object;
}

engine::ui::Text* Text(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const std::string& text, int fontSize) {
    auto* label = Box(parent, name, {0.5f, 0.5f}, at, size)->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

engine::ui::Button* Button(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size, const std::string& caption, int fontSize) {
    engine::GameObject* object = Box(parent, name, anchor, at, size, &kButton);
    // The caption is as large as the button, so the text has the whole face to lie in.
    Text(object->transform(), "Caption", {0, 0}, size, caption, fontSize);
    return object->AddComponent<engine::ui::Button>();
}

}  // namespace content::dev
