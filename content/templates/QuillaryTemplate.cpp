// The publisher SDK's object, as the editor's template made it: the facade with its consent popup and, on a
// child, the app-metrics client; beside it the game's integration manager with the analytics manager.
#include <string>
#include <utility>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/services/AppMetricaComponent.h"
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
    if (auto* existing = engine::Resources::Load<engine::Template>(name)) return existing;
    return engine::Resources::Create<engine::Template>(name, name, std::move(build));
}

// The popup's look, text and buttons come with the interface; accepting goes through its component.
void BuildPrivatePolicy(engine::GameObject& root) { root.AddComponent<QuillaryPrivatePolicy>(); }

void BuildQuillary(engine::GameObject& root) {
    auto* quillary = root.AddComponent<Quillary>();
    quillary->_privatePolicy = TemplateNamed("QuillaryPrivatePolicy", BuildPrivatePolicy);
    engine::GameObject::Create("AppMetrica", root.transform())
        ->AddComponent<engine::services::AppMetricaComponent>();
}

void BuildIntegrations(engine::GameObject& root) {
    auto* manager = root.AddComponent<IntegrationManager>();
    auto* analytics =
        engine::GameObject::Create("AnalyticsManager", root.transform())->AddComponent<AnalyticsManager>();
    manager->_integrations = {analytics};
}

}  // namespace

void CreateSdk() {
    TemplateNamed("Quillary", BuildQuillary)->Instantiate();
    TemplateNamed("IntegrationManager", BuildIntegrations)->Instantiate();
}

}  // namespace content
