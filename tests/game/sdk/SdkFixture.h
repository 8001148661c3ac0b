// A run for the SDK's tests: a runtime, a fresh preferences store, fresh recording service clients, the log
// captured under a pinned clock, and an SDK settings asset the test can switch. The SDK's class-wide state
// (banner data, placements, log clock) is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/AppMetricaComponent.h"
#include "engine/services/ScopedClients.h"
#include "sdk/AppMetricaEvents.h"
#include "sdk/Quillary.h"
#include "sdk/QuillaryPrivatePolicy.h"
#include "sdk/Settings.h"

namespace sdk_test {

using engine::services::RecordedCall;
using Json = nlohmann::ordered_json;

// 03/14/2024 09:05:07.123456, local time.
inline std::chrono::local_time<std::chrono::microseconds> PinnedTime() {
    using namespace std::chrono;
    return local_days{year{2024} / 3 / 14} + hours{9} + minutes{5} + seconds{7} + microseconds{123456};
}
inline constexpr const char* kPinnedStamp = "03/14/2024 09:05:07.123456 Quillary: ";

// A call as a test expects it.
struct Call {
    std::string service;
    std::string call;
    Json args;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << c.service << "." << c.call << " " << c.args.dump();
}

class SdkFixture : public testing::Test {
protected:
    // Without settings, the content folder is pointed at an empty one so the asset is missing.
    explicit SdkFixture(bool withSettings = true) : contentRoot_(engine::Resources::ContentRoot()) {
        QuillarySDK::Quillary::SetLogClock(PinnedTime);
        QuillarySDK::AppMetricaEvents::_bannerData.reset();
        QuillarySDK::Quillary::RewardPlacement = "";
        QuillarySDK::Quillary::InterstitialPlacement = "";
        if (withSettings)
            settings = engine::Resources::Add("Settings", std::make_unique<QuillarySDK::Settings>());
        else
            engine::Resources::SetContentRoot(testing::TempDir() + "no-content");
    }
    ~SdkFixture() override {
        engine::Resources::SetContentRoot(contentRoot_);
        QuillarySDK::Quillary::SetLogClock({});
        QuillarySDK::AppMetricaEvents::_bannerData.reset();
    }

    // Every service call so far (or those of one service), in order.
    std::vector<Call> Calls(const std::string& service = {}) const {
        std::vector<Call> out;
        for (const RecordedCall& c : clients.AllCalls())
            if (service.empty() || c.service == service) out.push_back({c.service, c.call, c.args});
        return out;
    }
    // The messages of the SDK's log lines at a level (time stamp and separator checked and cut off).
    std::vector<std::string> SdkLines(engine::LogLevel level) const {
        std::vector<std::string> out;
        const std::string stamp = kPinnedStamp;
        for (const auto& line : log.Lines()) {
            if (line.level != level || line.text.rfind(stamp, 0) != 0) continue;
            out.push_back(line.text.substr(stamp.size()));
        }
        return out;
    }
    std::vector<std::string> SdkInfo() const { return SdkLines(engine::LogLevel::Info); }
    std::vector<std::string> SdkErrors() const { return SdkLines(engine::LogLevel::Error); }

    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
            if (T* found = object->GetComponent<T>()) out.push_back(found);
        return out;
    }

    // The SDK object as its template makes it: the facade, its consent popup template and, on a child, the
    // app-metrics client component (left out with withAppMetrica false).
    QuillarySDK::Quillary* CreateFacade(bool withAppMetrica = true) {
        auto* popup = engine::Resources::Load<engine::Template>("TestPrivatePolicy");
        if (!popup)
            popup = engine::Resources::Create<engine::Template>(
                "TestPrivatePolicy", "TestPrivatePolicy",
                [](engine::GameObject& root) { root.AddComponent<QuillarySDK::QuillaryPrivatePolicy>(); });
        engine::GameObject* root = engine::GameObject::Create("Quillary", nullptr, false);
        auto* facade = root->AddComponent<QuillarySDK::Quillary>();
        facade->_privatePolicy = popup;
        if (withAppMetrica)
            engine::GameObject::Create("AppMetrica", root->transform())
                ->AddComponent<engine::services::AppMetricaComponent>();
        root->SetActive(true);
        return facade;
    }

    std::filesystem::path contentRoot_;
    // The runtime goes first, so the objects' last callbacks still reach this test's store and clients.
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::LogCapture log;
    engine::Runtime rt;
    QuillarySDK::Settings* settings = nullptr;
};

}  // namespace sdk_test
