// The publisher SDK's object, as the editor's template made it: the facade with its consent popup and, on a
// child, the app-metrics client; beside it the game's integration manager with the analytics manager.
#include <string>
#include <utility>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/AppMetricaComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "sdk/Quillary.h"
#include "sdk/QuillaryPrivatePolicy.h"

namespace content {

namespace {

using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationManager;
using QuillarySDK::Quillary;
using QuillarySDK::QuillaryPrivatePolicy;

// Templates are assets of the run: made once, found by name afterwards.
engine::Template* TemplateNamed(const std::string& name, engine::Template::Builder build) {
    // An existing template wins and the passed builder is dropped unused, so each name must belong
    // to one builder: a second builder under the same name would get the first one's template.
    if (auto* existing = engine::Resources::Load<engine::Template>(name)) return existing;
    return engine::Resources::Create<engine::Template>(name, name, std::move(build));
}

// Every visible piece of the popup goes through here, so each one has its RectTransform before a
// caller adds the image, text or button to the returned object.
engine::GameObject* UiElement(engine::GameObject& parent, const char* name, engine::Vector2 anchoredPosition,
                              engine::Vector2 size) {
    engine::GameObject* element = engine::GameObject::Create(name, parent.transform());
    auto* rect = element->AddComponent<engine::ui::RectTransform>();
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = size;
    return element;
}

// The interface's own look: a rounded card in the shop's navy, white words, the shop's rounded buttons.
const engine::Color kCard{0.13f, 0.17f, 0.3f, 0.97f};
const engine::Color kLinkColour{0.22f, 0.6f, 0.95f, 1.0f};
const engine::Color kAcceptColour{0.3f, 0.78f, 0.3f, 1.0f};

engine::ui::Text* Label(engine::GameObject& parent, const char* name, engine::Vector2 at,
                        engine::Vector2 size, const char* text, int fontSize) {
    auto* label = UiElement(parent, name, at, size)->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->richText = true;
    return label;
}

engine::ui::Button* TextButton(engine::GameObject& parent, const char* name, engine::Vector2 at,
                               const char* text, engine::Color colour) {
    engine::GameObject* object = UiElement(parent, name, at, {620, 140});
    auto* face = object->AddComponent<engine::ui::Image>();
    face->color = colour;
    face->sprite = "Button";  // the window's generated rounded button (engine/backend/sdl_gl/UiShapes.h)
    Label(*object, "Text", {0, 6}, {600, 110}, text, 48);
    return object->AddComponent<engine::ui::Button>();
}

// The consent popup: the whole screen dimmed, the policy note, the link and the accept button.
void BuildPrivatePolicy(engine::GameObject& root) {
    auto* policy = root.AddComponent<QuillaryPrivatePolicy>();
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 100;  // above the game's own interface
    root.AddComponent<engine::ui::RectTransform>();

    engine::GameObject* shade = UiElement(root, "Shade", {0, 0}, {0, 0});
    auto* cover = shade->GetComponent<engine::ui::RectTransform>();
    cover->anchorMin = {0, 0};
    cover->anchorMax = {1, 1};  // any screen, turned either way
    shade->AddComponent<engine::ui::Image>()->color = {0.03f, 0.04f, 0.09f, 0.7f};
    engine::GameObject* panel = UiElement(root, "Panel", {0, 0}, {860, 900});
    auto* card = panel->AddComponent<engine::ui::Image>();
    card->color = kCard;
    card->sprite = "Rounded";
    Label(*panel, "Title", {0, 330}, {780, 110}, "<b>Privacy policy</b>", 66);
    Label(*panel, "Body", {0, 95}, {760, 330},
          "We collect anonymous game statistics to make the game better. Please read our privacy policy and "
          "accept it to play.",
          44);
    TextButton(*panel, "PolicyLinkButton", {0, -170}, "<b>Read the policy</b>", kLinkColour)
        ->onClick.Add([policy] { policy->OpenPrivatePolicyLink(); });
    TextButton(*panel, "AcceptButton", {0, -340}, "<b>Accept</b>", kAcceptColour)->onClick.Add([policy] {
        policy->AcceptPrivatePolicy();
    });
}

void BuildQuillary(engine::GameObject& root) {
    auto* quillary = root.AddComponent<Quillary>();
    // Only the template is handed over; no popup is instantiated here, so showing one is left to
    // the facade.
    quillary->_privatePolicy = TemplateNamed("QuillaryPrivatePolicy", BuildPrivatePolicy);
    engine::GameObject::Create("AppMetrica", root.transform())
        ->AddComponent<engine::services::AppMetricaComponent>();
}

void BuildIntegrations(engine::GameObject& root) {
    auto* manager = root.AddComponent<IntegrationManager>();
    auto* analytics =
        engine::GameObject::Create("AnalyticsManager", root.transform())->AddComponent<AnalyticsManager>();
    // The manager is given its integrations through this list, so a new one must be added here as
    // well as created under the root.
    manager->_integrations = {analytics};
}

}  // namespace

// Meant to be called once: the templates are reused by name, but every call instantiates another
// pair of objects.
void CreateSdk() {
    TemplateNamed("Quillary", BuildQuillary)->Instantiate();
    TemplateNamed("IntegrationManager", BuildIntegrations)->Instantiate();
}

}  // namespace content
