/*
 * Fills the Text label beside a version component with a caption line and a version line whenever
 * that component is enabled, so re-enabling it writes the text afresh.
 */
#include "sdk/VersionLabels.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/Quillary.h"

namespace QuillarySDK {

namespace {

// An object without a Text component is left alone, with no error.
void Write(const engine::Component& component, const std::string& text) {
    if (auto* label = component.GetComponent<engine::ui::Text>()) label->SetText(text);
}

}  // namespace

void AppVersionComponent::OnEnable() { Write(*this, "Version\n" + engine::Application::version()); }

void SdkVersionComponent::OnEnable() { Write(*this, std::string("Quillary SDK\n") + Quillary::SDK_VERSION); }

void EngineVersionComponent::OnEnable() {
    Write(*this, engine::Application::engineName() + " Version\n" + engine::Application::engineVersion());
}

}  // namespace QuillarySDK
