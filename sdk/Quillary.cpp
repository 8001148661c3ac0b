// The facade's start-up routine, consent gate, banner-report timer, level forwarding and log lines.
#include "sdk/Quillary.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AppMetricaComponent.h"
#include "engine/services/Clients.h"
#include "engine/time/Routine.h"
#include "sdk/AppMetricaEvents.h"
#include "sdk/AppsFlyerEvents.h"
#include "sdk/FirebaseEvents.h"
#include "sdk/Settings.h"

namespace QuillarySDK {

namespace {

using Clock = Quillary::LocalClock;

// Builds local wall time in two parts, because localtime_r resolves whole seconds only: the
// calendar fields come from the floored second, and the microseconds left over are added back at
// the end.
std::chrono::local_time<std::chrono::microseconds> SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes
    // January 2024.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    const local_days midnight{date};
    return midnight + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
           duration_cast<microseconds>(now - whole);
}

// A function-local static is constructed on first use, so a line logged during static
// initialisation still finds a valid, empty clock.
Clock& LogClock() {
    static Clock clock;
    return clock;
}

// "MM/dd/yyyy HH:mm:ss.ffffff"
std::string TimeStamp() {
    using namespace std::chrono;
    const local_time<microseconds> now = LogClock() ? LogClock()() : SystemLocalNow();
    const auto day = floor<days>(now);
    const year_month_day date{day};
    // The time since local midnight is split into fields here; 3 hours, 4 minutes, 5 seconds and 6
    // microseconds print as 03:04:05.000006.
    const hh_mm_ss<microseconds> clock{now - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:06}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

void WriteLine(engine::LogLevel level, const std::string& value) {
    const std::string line = TimeStamp() + Quillary::QUILLARY_LOG + value;
    engine::Log::Write(level, line);
}

}  // namespace

void Quillary::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void Quillary::Start() { StartCoroutine(Initialize()); }

// Submits the banner report here as well as from the timer, so a facade destroyed partway through
// its countdown still makes a submission. The flag is static and would otherwise stay true after
// the object is gone.
void Quillary::OnDestroy() {
    AppMetricaEvents::SubmitBannerReport();
    _isInitialized = false;
}

// A successful load is kept in the static reference, and later calls return it without loading. A
// failed one is not remembered, so the lookup and any error line repeat on the next call.
QuillarySDK::Settings* Quillary::Settings() {
    if (!_settings && engine::Runtime::Exists()) {
        if (auto* loaded = engine::Resources::Load<QuillarySDK::Settings>(QUILLARY_SETTINGS)) {
            // The second load asks for the plain asset type to tell a wrong kind of asset, which
            // is logged, from an absent one, which quietly gives null.
            _settings = loaded;
        } else if (engine::Resources::Load<engine::Asset>(QUILLARY_SETTINGS)) {
            LogError("The resource \"Settings\" is not an SDK settings asset");
        }
    }
    return _settings.get();
}

// For callers that cannot work with null: it throws instead, and inside Initialize that ends the
// routine before OnInitialized is raised.
QuillarySDK::Settings& Quillary::RequiredSettings() {
    if (QuillarySDK::Settings* settings = Settings()) return *settings;
    throw engine::AssetError(
        "the SDK settings asset \"Settings\" is missing or unreadable; the SDK stops here");
}

void Quillary::NotifyLevelStart(int value, const engine::services::EventParameters& data) {
    AppMetricaEvents::NotifyLevelStart(value, data);
}

void Quillary::NotifyLevelCompleted(int value, bool completed,
                                    const engine::services::EventParameters& data) {
    // A failed attempt is reported to AppMetrica alone; AppsFlyer and Firebase hear only of levels
    // that were completed.
    if (completed) {
        AppsFlyerEvents::NotifyLevelCompleted(value);
        FirebaseEvents::NotifyLevelCompleted(value);
    }
    AppMetricaEvents::NotifyLevelCompleted(value, completed, data);
}

void Quillary::LogInfo(const std::string& value) { WriteLine(engine::LogLevel::Info, value); }
void Quillary::LogWarning(const std::string& value) { WriteLine(engine::LogLevel::Warning, value); }
void Quillary::LogError(const std::string& value) { WriteLine(engine::LogLevel::Error, value); }

void Quillary::SetLogClock(LocalClock clock) { LogClock() = std::move(clock); }

void Quillary::SetGdprKey(int value) { engine::PlayerPrefs::SetInt(GDPR_KEY, value); }

std::string Quillary::GetPrivatePolicyLink() { return RequiredSettings().AndroidPrivacyPolicyLink(); }

bool Quillary::IsDebug() const { return RequiredSettings().IsDebug(); }

// Runs as a coroutine, so the consent wait does not block the game. InitMetrica comes before that
// wait and the other services after it. An exception from any step skips all the later ones,
// including the initialised flag.
engine::Routine Quillary::Initialize() {
    InitMetrica();

    // The popup appears only when the settings ask for it and the stored key is absent or 0, so a
    // player who has already answered goes straight through.
    if (RequiredSettings().PrivacyPolicy() && engine::PlayerPrefs::GetInt(GDPR_KEY, 0) == 0) {
        if (!_privatePolicy) throw std::runtime_error("the consent popup template is not set");
        engine::Ref<engine::GameObject> popup = _privatePolicy->Instantiate();
        // The key is polled, so any nonzero value ends the wait, whether the popup's button or
        // SetGdprKey wrote it.
        co_await engine::WaitUntil{[] { return engine::PlayerPrefs::GetInt(GDPR_KEY, 0) != 0; }};
        // The popup may have been destroyed during the wait, in which case the reference reads as
        // null.
        if (popup) engine::Object::Destroy(popup.get());
    }

    InitAnalytics();
    InitFacebook();
    InitGameAnalytics();
    InitAppsflyer();

    co_await engine::WaitForEndOfFrame{};

    // Set before the event is raised, so a handler that asks IsInitialized already gets true.
    _isInitialized = true;
    if (!OnInitialized.Empty()) OnInitialized.Invoke();
}

// A missing component is logged and start-up continues without AppMetrica, whereas missing
// settings throw from the last line.
void Quillary::InitMetrica() {
    auto* metrica = GetComponentInChildren<engine::services::AppMetricaComponent>();
    if (!metrica) {
        LogError("AppMetrica doesn't exist");
        return;
    }
    LogInfo("Initialize AppMetrica");
    metrica->Initialize(RequiredSettings().AppMetricaApiKey());
}

void Quillary::InitAnalytics() { StartCoroutine(BannerReportTimer()); }

// Counts down one second per wait: from 300, the 300th wait reaches 0, submits the report and
// restarts the count. The loop has no exit of its own.
engine::Routine Quillary::BannerReportTimer() {
    int counter = BANNER_REPORT_TIME;
    while (true) {
        co_await engine::WaitForSeconds{1};
        --counter;
        if (counter <= 0) {
            AppMetricaEvents::SubmitBannerReport();
            counter = BANNER_REPORT_TIME;
        }
    }
}

void Quillary::InitFacebook() {
    LogInfo("Initialize Facebook");
    auto& facebook = engine::services::Clients::Facebook();
    facebook.InitializeAdNetwork();
    // Tracking is set from the callback rather than directly below, because
    // SetFBAdvertiserTracking activates the app only if the client reports itself initialised.
    facebook.Initialize([] { SetFBAdvertiserTracking(true); });
}

void Quillary::SetFBAdvertiserTracking(bool value) {
    auto& facebook = engine::services::Clients::Facebook();
    facebook.SetAdvertiserTracking(value);
    facebook.SetAdvertiserIdCollection(value);
    if (facebook.IsInitialized())
        facebook.ActivateApp();
    else
        LogError("Facebook SDK is not initialized");
}

void Quillary::InitGameAnalytics() {
    LogInfo("Initialize GameAnalytics");
    auto& analytics = engine::services::Clients::GameAnalytics();
    analytics.Initialize();
    analytics.SubscribeToImpressionData();
}

// With AppsFlyer switched off nothing is touched, though the settings must still load. Otherwise
// the debug mode and the keys are in place before Start is called.
void Quillary::InitAppsflyer() {
    QuillarySDK::Settings& settings = RequiredSettings();
    if (!settings.UseAppsFlyer()) return;
    LogInfo("Initialize AppsFlyer");
    auto& appsFlyer = engine::services::Clients::AppsFlyer();
    appsFlyer.SetDebug(settings.IsDebug());
    appsFlyer.Initialize(settings.AppsFlyerAndroidDevKey(), settings.IosAppId());
    appsFlyer.Start();
}

}  // namespace QuillarySDK
